#pragma once
// The schema's file descriptor: the two enumerations (PB_CMD, KVRankSort) and the 34 message
// types of CProto.proto in schema order. protoc embeds the serialized schema in the generated
// classes; the descriptor is built from it once, on first use.
namespace google::protobuf {
class FileDescriptor;
}

namespace protocol {

class CProtoReflection {
public:
    static const google::protobuf::FileDescriptor* Descriptor();
};

}  // namespace protocol
