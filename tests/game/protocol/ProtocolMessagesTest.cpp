// Every message of the catalogue survives the wire: full messages round-trip, defaults cost
// nothing, and fields this client does not know are carried back unchanged (a newer server may
// send them and expect them again). The envelope opens by the command table and refuses what
// the table does not allow.
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/util/message_differencer.h>
#include <google/protobuf/wire_format_lite.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "protocol/CProtoReflection.h"
#include "protocol/HttpApiCodec.h"
#include "protocol/MsgConst.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::util::MessageDifferencer;
using protocol::HttpApiCodec;
using protocol::MsgConst;

// Map entries are written in hash order unless asked otherwise; the comparisons need one order.
std::string Bytes(const Message& m) {
    std::string out;
    {
        google::protobuf::io::StringOutputStream raw(&out);
        google::protobuf::io::CodedOutputStream coded(&raw);
        coded.SetSerializationDeterministic(true);
        m.SerializeToCodedStream(&coded);
    }
    return out;
}

std::unique_ptr<Message> NewOf(const Descriptor* d) {
    return std::unique_ptr<Message>(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(d)->New());
}

// Sets every field to a value other than its default; repeated fields get two entries.
void Fill(Message& m, int seed, int depth = 0) {
    const Reflection* r = m.GetReflection();
    const Descriptor* d = m.GetDescriptor();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        int n = f->is_repeated() ? 2 : 1;
        for (int k = 0; k < n; ++k) {
            int v = seed * 31 + f->number() * 7 + k + 1;
            std::string text = f->name() + "·" + std::to_string(v);  // not only ASCII
            switch (f->cpp_type()) {
                case FieldDescriptor::CPPTYPE_INT32:
                    f->is_repeated() ? r->AddInt32(&m, f, -v) : r->SetInt32(&m, f, -v);
                    break;
                case FieldDescriptor::CPPTYPE_INT64:
                    f->is_repeated() ? r->AddInt64(&m, f, int64_t{v} << 33)
                                     : r->SetInt64(&m, f, int64_t{v} << 33);
                    break;
                case FieldDescriptor::CPPTYPE_BOOL:
                    f->is_repeated() ? r->AddBool(&m, f, true) : r->SetBool(&m, f, true);
                    break;
                case FieldDescriptor::CPPTYPE_STRING:
                    if (f->type() == FieldDescriptor::TYPE_BYTES) text = std::string("\0\xff", 2) + text;
                    f->is_repeated() ? r->AddString(&m, f, text) : r->SetString(&m, f, text);
                    break;
                case FieldDescriptor::CPPTYPE_ENUM:
                    f->is_repeated() ? r->AddEnumValue(&m, f, 1) : r->SetEnumValue(&m, f, 1);
                    break;
                case FieldDescriptor::CPPTYPE_MESSAGE:
                    if (depth < 3)
                        Fill(f->is_repeated() ? *r->AddMessage(&m, f) : *r->MutableMessage(&m, f), v,
                             depth + 1);
                    break;
                default:
                    FAIL() << "the schema has no field of type " << f->type_name();
            }
        }
    }
}

// Fields numbered beyond the schema, one of each wire type, plus field 1 under a wire type the
// schema does not give it (so it is unknown too).
std::string UnknownTail() {
    using google::protobuf::internal::WireFormatLite;
    std::string tail;
    {
        google::protobuf::io::StringOutputStream raw(&tail);
        google::protobuf::io::CodedOutputStream out(&raw);
        WireFormatLite::WriteInt64(900, -5, &out);
        WireFormatLite::WriteString(901, "from a newer server", &out);
        WireFormatLite::WriteFixed32(902, 0xdeadbeef, &out);
        WireFormatLite::WriteFixed64(903, 0x0123456789abcdefULL, &out);
        out.WriteTag(WireFormatLite::MakeTag(1, WireFormatLite::WIRETYPE_FIXED32));
        out.WriteLittleEndian32(42);
    }
    return tail;
}

class EveryMessage : public ::testing::TestWithParam<int> {
protected:
    const Descriptor* type() const {
        return protocol::CProtoReflection::Descriptor()->message_type(GetParam());
    }
};

TEST_P(EveryMessage, DefaultsSerializeToNothingAndAFullMessageRoundTrips) {
    auto empty = NewOf(type());
    EXPECT_EQ(empty->ByteSizeLong(), 0u);
    EXPECT_TRUE(empty->SerializeAsString().empty());

    auto full = NewOf(type());
    Fill(*full, 1);
    std::string bytes = Bytes(*full);
    EXPECT_EQ(bytes.size(), full->ByteSizeLong());
    EXPECT_EQ(bytes.empty(), type()->field_count() == 0);

    auto back = NewOf(type());
    ASSERT_TRUE(back->ParseFromString(bytes));
    EXPECT_TRUE(MessageDifferencer::Equals(*full, *back)) << back->DebugString();
    EXPECT_EQ(Bytes(*back), bytes);

    // Merging into an equal message keeps singular values and doubles repeated ones.
    auto merged = NewOf(type());
    merged->CopyFrom(*full);
    merged->MergeFrom(*back);
    auto twice = NewOf(type());
    ASSERT_TRUE(twice->ParseFromString(bytes + bytes));  // the wire's own merge
    EXPECT_TRUE(MessageDifferencer::Equals(*merged, *twice));
}

TEST_P(EveryMessage, UnknownFieldsAreKeptAndWrittenBack) {
    auto full = NewOf(type());
    Fill(*full, 2);
    std::string known = Bytes(*full);
    std::string tail = UnknownTail();
    // A message whose field 1 is a fixed32 would know it; none of ours has one.
    auto parsed = NewOf(type());
    ASSERT_TRUE(parsed->ParseFromString(known + tail));
    EXPECT_EQ(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 5);
    // Known fields are written first, then the unknown ones as they came.
    EXPECT_EQ(Bytes(*parsed), known + tail);
    // …and they survive a copy, as a transport that rewraps a message would make.
    auto copy = NewOf(type());
    copy->CopyFrom(*parsed);
    EXPECT_EQ(Bytes(*copy), known + tail);
}

INSTANTIATE_TEST_SUITE_P(
    ProtocolMessages, EveryMessage,
    ::testing::Range(0, protocol::CProtoReflection::Descriptor()->message_type_count()),
    [](const ::testing::TestParamInfo<int>& info) {
        return protocol::CProtoReflection::Descriptor()->message_type(info.param)->name();
    });

TEST(ProtocolMessages, UnknownFieldsInsideANestedMessageSurvive) {
    protocol::GameLoginResponse login;
    login.set_user_id(7);
    protocol::TessarSDKAccount account;
    account.set_open_id("tsr-1");
    std::string accountBytes = account.SerializeAsString() + UnknownTail();
    // Field 11 (tessar_sdk_account), length-delimited, carrying the account with extra fields.
    std::string bytes = login.SerializeAsString();
    {
        google::protobuf::io::StringOutputStream raw(&bytes);
        google::protobuf::io::CodedOutputStream out(&raw);
        google::protobuf::internal::WireFormatLite::WriteBytes(11, accountBytes, &out);
    }
    protocol::GameLoginResponse parsed;
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    EXPECT_EQ(parsed.tessar_sdk_account().open_id(), "tsr-1");
    EXPECT_EQ(parsed.tessar_sdk_account()
                  .GetReflection()
                  ->GetUnknownFields(parsed.tessar_sdk_account())
                  .field_count(),
              5);
    EXPECT_EQ(parsed.SerializeAsString(), bytes);
}

TEST(ProtocolMessages, EnvelopeOpensByTheCommandTableWithItsNotifications) {
    protocol::GameLoginResponse ack;
    ack.set_user_id(99);
    ack.set_user_data(R"({"coins":5})");
    protocol::HttpApiMsg envelope;
    ASSERT_TRUE(envelope.ParseFromString(*HttpApiCodec::Pack(MsgConst::LOGIN_ACK, ack)));
    protocol::NotifyRankChange change;
    change.set_key("depth");
    change.set_new_rank(3);
    ASSERT_TRUE(HttpApiCodec::AddPush(envelope, MsgConst::RANK_CHANGE_NTF, change));
    ASSERT_TRUE(HttpApiCodec::AddPush(envelope, MsgConst::RANK_SEASON_SETTLE_NTF,
                                      protocol::NotifyRankSeasonSettle{}));

    protocol::OpenedApiMsg opened = HttpApiCodec::Open(envelope.SerializeAsString());
    ASSERT_TRUE(opened.ok()) << opened.error;
    EXPECT_EQ(opened.main.cmd, MsgConst::LOGIN_ACK);
    EXPECT_TRUE(MessageDifferencer::Equals(*opened.main.body, ack));
    ASSERT_EQ(opened.push.size(), 2u);
    EXPECT_EQ(opened.push[0].cmd, MsgConst::RANK_CHANGE_NTF);
    EXPECT_TRUE(MessageDifferencer::Equals(*opened.push[0].body, change));
    EXPECT_EQ(opened.push[1].body->GetDescriptor()->name(), "NotifyRankSeasonSettle");

    // The empty answers carry an empty NullMsg.
    auto nullAck = HttpApiCodec::Pack(MsgConst::SAVE_USER_DATA_ACK, protocol::NullMsg{});
    ASSERT_TRUE(nullAck);
    protocol::OpenedApiMsg saved = HttpApiCodec::Open(*nullAck);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.main.body->ByteSizeLong(), 0u);
}

TEST(ProtocolMessages, EnvelopeRefusesWhatTheTableDoesNotAllow) {
    // Packing: the body must be the row's type.
    EXPECT_FALSE(HttpApiCodec::Pack(MsgConst::LOGIN_REQ, protocol::GameLoginResponse{}));
    EXPECT_FALSE(HttpApiCodec::Pack(0, protocol::NullMsg{}));
    protocol::HttpApiMsg e;
    EXPECT_FALSE(HttpApiCodec::AddPush(e, MsgConst::RANK_CHANGE_NTF, protocol::NullMsg{}));
    EXPECT_EQ(e.push_size(), 0);

    auto envelope = [](int cmd, std::string data, int pushCmd = -1, std::string pushData = {}) {
        protocol::HttpApiMsg m;
        m.set_cmd(cmd);
        m.set_data(std::move(data));
        if (pushCmd >= 0) {
            m.add_push()->set_cmd(pushCmd);
            m.mutable_push(0)->set_data(std::move(pushData));
        }
        return m.SerializeAsString();
    };
    const std::string truncated = std::string(
        "\x0a\x05"
        "ab",
        4);  // a string field cut short
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"not an envelope", "\xff\xff\xff", "envelope does not parse"},
        {"START_NONE", envelope(0, ""), "unknown command 0"},
        {"number outside the table", envelope(4, ""), "unknown command 4"},
        {"body cut short", envelope(MsgConst::LOGIN_ACK, truncated), "command 102: body does not parse"},
        {"bad notification", envelope(MsgConst::SAVE_USER_DATA_ACK, "", 999), "push: unknown command 999"},
        {"notification cut short",
         envelope(MsgConst::SAVE_USER_DATA_ACK, "", MsgConst::RANK_CHANGE_NTF, truncated),
         "push: command 107: body does not parse"},
    };
    for (const Case& c : cases) {
        protocol::OpenedApiMsg opened = HttpApiCodec::Open(c.bytes);
        EXPECT_EQ(opened.error, c.error) << c.what;
        EXPECT_TRUE(opened.push.empty()) << c.what;
    }
}

}  // namespace
