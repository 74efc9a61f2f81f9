// The game server's envelope and every message inside it, as a transport would read an answer.
// Any bytes: opening never crashes; a message that opens writes bytes that open again to an equal
// message (unknown fields included), and the envelope the codec packs opens to the same command.
#include <google/protobuf/util/message_differencer.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "protocol/HttpApiCodec.h"
#include "protocol/MsgConst.h"

namespace {

using FuzzSupport::Require;
using google::protobuf::util::MessageDifferencer;
using protocol::HttpApiCodec;

void CheckReopens(const protocol::ApiMessage& m) {
    auto again = protocol::MsgConst::NewMessage(m.cmd);
    Require(again != nullptr, "an opened command has a message type");
    Require(again->ParseFromString(m.body->SerializeAsString()), "a written message parses");
    Require(MessageDifferencer::Equals(*again, *m.body), "a written message reads back equal");
    Require(again->GetReflection()->GetUnknownFields(*again).field_count() ==
                m.body->GetReflection()->GetUnknownFields(*m.body).field_count(),
            "unknown fields survive");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    protocol::OpenedApiMsg opened = HttpApiCodec::Open(FuzzSupport::Text(data, size));
    if (!opened.ok()) {
        Require(opened.push.empty(), "a refused envelope hands out no notifications");
        return 0;
    }
    CheckReopens(opened.main);
    for (const auto& note : opened.push) CheckReopens(note);

    auto packed = HttpApiCodec::Pack(opened.main.cmd, *opened.main.body);
    Require(packed.has_value(), "an opened message packs under its command");
    protocol::OpenedApiMsg repacked = HttpApiCodec::Open(*packed);
    Require(repacked.ok() && repacked.main.cmd == opened.main.cmd, "a packed envelope opens");
    Require(MessageDifferencer::Equals(*repacked.main.body, *opened.main.body),
            "a packed body reads back equal");
    return 0;
}
