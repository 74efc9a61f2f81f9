#pragma once
// Wrapping and opening the HttpApiMsg envelope by the command table. The client has no transport
// of its own; this is the piece any transport needs, and the one place that reads the server's
// bytes, so it never trusts them: an unknown command, a body of the wrong type or bytes that do
// not parse give an error text, never a half-filled message.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/CProto.pb.h"

namespace protocol {

struct ApiMessage {
    int32_t cmd = 0;
    std::unique_ptr<google::protobuf::Message> body;  // of the type the table names for cmd
};

struct OpenedApiMsg {
    ApiMessage main;
    std::vector<ApiMessage> push;  // notifications, in the order the server sent them
    std::string error;             // empty when every part opened
    bool ok() const { return error.empty(); }
};

class HttpApiCodec {
public:
    // The serialized envelope of `body` under `cmd`; nullopt when `cmd` has no row or `body` is not
    // of the row's type.
    static std::optional<std::string> Pack(int32_t cmd, const google::protobuf::Message& body);
    // Adds one notification to an envelope (server side and tests); false as for Pack.
    static bool AddPush(HttpApiMsg& envelope, int32_t cmd, const google::protobuf::Message& body);
    // Parses an envelope and each message inside it.
    static OpenedApiMsg Open(const std::string& bytes);

private:
    static std::string OpenOne(int32_t cmd, const std::string& data, ApiMessage& out);
};

}  // namespace protocol
