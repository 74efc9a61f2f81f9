/*
 * Any generated message leads to its file's descriptor; NullMsg serves here.
 */
#include "protocol/CProtoReflection.h"

#include "protocol/CProto.pb.h"

namespace protocol {

const google::protobuf::FileDescriptor* CProtoReflection::Descriptor() {
    return NullMsg::descriptor()->file();
}

}  // namespace protocol
