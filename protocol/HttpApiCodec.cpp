/*
 * Wraps a message body in an HttpApiMsg envelope and unwraps it again, with the command number
 * fixing the body's type in both directions. Packing checks the type before it serializes; opening
 * parses the envelope, then the main body, then each push in turn, and stops at the first failure.
 */
#include "protocol/HttpApiCodec.h"

#include "protocol/MsgConst.h"

namespace protocol {
namespace {

// Compares descriptors by address, which works because a generated type has a single descriptor.
bool Matches(int32_t cmd, const google::protobuf::Message& body) {
    const google::protobuf::Descriptor* type = MsgConst::MessageType(cmd);
    return type && body.GetDescriptor() == type;
}

}  // namespace

std::optional<std::string> HttpApiCodec::Pack(int32_t cmd, const google::protobuf::Message& body) {
    if (!Matches(cmd, body)) return std::nullopt;
    HttpApiMsg envelope;
    envelope.set_cmd(cmd);
    envelope.set_data(body.SerializeAsString());
    return envelope.SerializeAsString();
}

bool HttpApiCodec::AddPush(HttpApiMsg& envelope, int32_t cmd, const google::protobuf::Message& body) {
    if (!Matches(cmd, body)) return false;
    Payload* push = envelope.add_push();
    push->set_cmd(cmd);
    push->set_data(body.SerializeAsString());
    return true;
}

OpenedApiMsg HttpApiCodec::Open(const std::string& bytes) {
    OpenedApiMsg opened;
    HttpApiMsg envelope;
    if (!envelope.ParseFromString(bytes)) {
        opened.error = "envelope does not parse";
        return opened;
    }
    opened.error = OpenOne(envelope.cmd(), envelope.data(), opened.main);
    if (!opened.ok()) return opened;
    for (const Payload& p : envelope.push()) {
        ApiMessage note;
        opened.error = OpenOne(p.cmd(), p.data(), note);
        if (!opened.ok()) {
            opened.error = "push: " + opened.error;
            // Pushes opened so far are dropped but main stays filled, so test ok() before using
            // either.
            opened.push.clear();
            return opened;
        }
        opened.push.push_back(std::move(note));
    }
    return opened;
}

std::string HttpApiCodec::OpenOne(int32_t cmd, const std::string& data, ApiMessage& out) {
    // Parsed into a local and moved out only on success, so a failure leaves out untouched.
    std::unique_ptr<google::protobuf::Message> body = MsgConst::NewMessage(cmd);
    if (!body) return "unknown command " + std::to_string(cmd);
    if (!body->ParseFromString(data)) return "command " + std::to_string(cmd) + ": body does not parse";
    out.cmd = cmd;
    out.body = std::move(body);
    return {};
}

}  // namespace protocol
