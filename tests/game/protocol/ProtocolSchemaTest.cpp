// The game server's message catalogue against the wire contract: command numbers, the command
// table, field numbers and types. A change here breaks every server that speaks the protocol.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "protocol/CProtoReflection.h"
#include "protocol/MsgConst.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using protocol::MsgConst;

// Pins the protocol by comparing the live protobuf descriptors and the command table with two
// hand-written copies of the contract. kTable lists the commands and kMessages the field layout of
// each message; both are constant, so the tests share no changing state and can run in any order.
// For messages, Layout renders a descriptor as text, with TypeName spelling each field's type, and
// the result must equal the string in kMessages. For commands, each Row is looked up both in the
// schema's command enum and through MsgConst, which must agree on number, name and message type.
// The last two tests check how requests pair with answers and what numbers outside the table
// return.
struct Row {
    int cmd;
    // The suffix matters: the pairing test picks out requests by _REQ and expects the answer to
    // have the same stem with _ACK.
    const char* name;
    // The message name without its package; the command test puts "protocol." in front before
    // comparing full names. Several commands may share one type, as 2 and 104 share NullMsg.
    const char* proto;
    // Compared in full with the description MsgConst holds, so rewording one there means rewording
    // it here.
    const char* desc;
};

// Numbers run 1 to 3 and then 101 to 124, 27 rows in all. A new command needs a row here, and a
// new request also changes the count the pairing test expects.
const Row kTable[] = {
    {1, "ERR_ACK", "CommonAckInfo", "错误响应"},
    {2, "HEARTBEAT_REQ", "NullMsg", "心跳请求"},
    {3, "HEARTBEAT_ACK", "HeartbeatResponse", "心跳响应"},
    {101, "LOGIN_REQ", "GameLoginRequest", "客户端登陆消息"},
    {102, "LOGIN_ACK", "GameLoginResponse", "登录响应"},
    {103, "SAVE_USER_DATA_REQ", "SaveUserDataRequest",
     "保存用户数据请求(在上报了排行榜数据后, 如果有变动会在push里加入RANK_CHANGE_NTF)"},
    {104, "SAVE_USER_DATA_ACK", "NullMsg", "保存用户数据响应"},
    {105, "GET_RANK_DATA_REQ", "GetRankDataRequest", "获取排行榜数据请求"},
    {106, "GET_RANK_DATA_ACK", "GetRankDataResponse", "获取排行榜数据响应"},
    {107, "RANK_CHANGE_NTF", "NotifyRankChange", "排行榜变化通知"},
    {108, "RANK_SEASON_SETTLE_NTF", "NotifyRankSeasonSettle", "排行榜赛季变化通知(在排行榜结算的时候推送)"},
    {109, "SET_RANK_SCORE_REQ", "SetRankScoreRequest", "设置排行榜分数请求(用于自定义排行榜)"},
    {110, "SET_RANK_SCORE_ACK", "NullMsg", "设置排行榜分数响应"},
    {111, "SAVE_USER_RANK_KVDATA_REQ", "SaveUserRankKVDataRequest",
     "保存用户排行榜KV数据请求主要用于自定义排行榜的key,score"},
    {112, "SAVE_USER_RANK_KVDATA_ACK", "NullMsg", "保存用户排行榜KV数据响应"},
    {113, "GET_USER_RANK_KVDATA_REQ", "GetUserRankKVDataRequest", "获取用户排行榜KV数据请求"},
    {114, "GET_USER_RANK_KVDATA_ACK", "GetUserRankKVDataResponse", "获取用户排行榜KV数据响应"},
    {115, "GET_KVRANK_LIST_REQ", "GetKVRankListRequest", "获取自定义排行榜列表请求"},
    {116, "GET_KVRANK_LIST_ACK", "GetKVRankListResponse", "获取自定义排行榜列表响应"},
    {117, "GET_CUSTOM_KVDATA_REQ", "GetCustomKVDataRequest", "获取自定义KV数据请求"},
    {118, "GET_CUSTOM_KVDATA_ACK", "GetCustomKVDataResponse", "获取自定义KV数据响应"},
    {119, "SAVE_CUSTOM_KVDATA_REQ", "SaveCustomKVDataRequest", "保存自定义KV数据请求(覆盖)"},
    {120, "SAVE_CUSTOM_KVDATA_ACK", "NullMsg", "保存自定义KV数据响应"},
    {121, "GET_CHECK_KVDATA_REQ", "GetCheckKVDataRequest", "获取需要检查的KV数据请求"},
    {122, "GET_CHECK_KVDATA_ACK", "GetCheckKVDataResponse", "获取需要检查的KV数据响应"},
    {123, "SET_CHECK_KVDATA_REQ", "SetCheckKVDataRequest", "设置需要检查的KV数据请求(check+-)"},
    {124, "SET_CHECK_KVDATA_ACK", "SetCheckKVDataResponse", "设置需要检查的KV数据响应"},
};

// Each message as "number name [repeated ]type" per field, in field order.
const std::pair<const char*, const char*> kMessages[] = {
    {"NullMsg", ""},
    {"HttpApiMsg", "1 cmd int32; 2 data bytes; 3 push repeated Payload"},
    {"Payload", "1 cmd int32; 2 data bytes"},
    {"CommonAckInfo", "1 Api int32; 2 Code int32; 3 Msg string; 4 ExtraStrs repeated string"},
    {"HeartbeatResponse", "1 server_time int64"},
    {"GameLoginRequest",
     "1 platform string; 2 data string; 3 app_local_info AppLocalInfo; 4 server_id int32"},
    {"GameLoginResponse",
     "1 user_id int64; 2 is_new bool; 3 server_id int32; 4 user_data string; 5 token string; "
     "6 platform_account GameLoginPlatformAccount; 7 create_time int64; 8 rank_data UserRankData; "
     "9 server_time int64; 10 gm_level int32; 11 tessar_sdk_account TessarSDKAccount"},
    {"GameLoginPlatformAccount", "1 platform string; 2 openid string; 3 account string; 4 extra string"},
    {"TessarSDKAccount",
     "1 game string; 2 platform string; 3 uid string; 4 user_name string; 5 identify int32; 6 visitor bool; "
     "7 session string; 8 open_id string; 9 device_id string; 10 ad_server_id string"},
    {"AppLocalInfo", "1 i18n string; 2 version string; 3 res_ver string"},
    {"SaveUserDataRequest",
     "1 user_data string; 2 show_data string; 3 rank_data map<string,int64>; 4 priority int64"},
    {"UserRankData", "1 rank_level int32"},
    {"GetRankDataRequest", "1 key string; 2 rank_level int32"},
    {"GetRankDataResponse",
     "1 key string; 2 rank_level int32; 3 rank_datas repeated RankData; 4 user_rank_data RankData"},
    {"RankData",
     "1 rank int32; 2 user_id int64; 3 show_data string; 4 rank_score int64; 5 is_robot bool; 6 robot_id "
     "int64"},
    {"NotifyRankChange",
     "1 key string; 2 rank_level int32; 3 old_rank int32; 4 new_rank int32; 5 score int64"},
    {"NotifyRankSeasonSettle",
     "1 key string; 2 rank int32; 3 rank_score int64; 4 old_rank_level int32; 5 new_rank_level int32"},
    {"SetRankScoreRequest", "1 data repeated UserRankKVData"},
    {"UserRankKVData", "1 key string; 2 score int64; 3 extra string"},
    {"SaveUserRankKVDataRequest", "1 data repeated UserRankKVData"},
    {"GetUserRankKVDataRequest", "1 keys repeated string"},
    {"GetUserRankKVDataResponse", "1 data repeated UserRankKVData"},
    {"GetKVRankListRequest", "1 key string; 2 sort KVRankSort; 3 limit int32"},
    {"KVRankData", "1 rank_data RankData; 2 extra string"},
    {"GetKVRankListResponse", "1 list repeated KVRankData; 2 self_data KVRankData"},
    {"CustomKVData", "1 key string; 2 value string"},
    {"GetCustomKVDataRequest", "1 keys repeated string"},
    {"GetCustomKVDataResponse", "1 datas repeated CustomKVData"},
    {"SaveCustomKVDataRequest", "1 datas repeated CustomKVData"},
    {"CheckKVData", "1 key string; 2 value int64"},
    {"GetCheckKVDataRequest", "1 keys repeated string"},
    {"GetCheckKVDataResponse", "1 datas repeated CheckKVData"},
    {"SetCheckKVDataRequest", "1 datas repeated CheckKVData"},
    {"SetCheckKVDataResponse", "1 datas repeated CheckKVData"},
};

// Spells a field's type as kMessages writes it, calling itself for the key and value of a map:
// rank_data in SaveUserDataRequest becomes "map<string,int64>".
std::string TypeName(const FieldDescriptor* f) {
    // Must come before the message check: protobuf represents a map field as a repeated message of
    // a generated entry type, so the entry's name would be printed instead.
    if (f->is_map())
        return "map<" + TypeName(f->message_type()->map_key()) + "," +
               TypeName(f->message_type()->map_value()) + ">";
    // For messages and enums type_name() gives just "message" or "enum", so swapping one message
    // type for another would go unnoticed without the real name.
    if (f->type() == FieldDescriptor::TYPE_MESSAGE) return f->message_type()->name();
    if (f->type() == FieldDescriptor::TYPE_ENUM) return f->enum_type()->name();
    return f->type_name();
}

// Joins the fields as "number name type", so Payload gives "1 cmd int32; 2 data bytes". A message
// without fields, such as NullMsg, gives an empty string.
std::string Layout(const Descriptor* d) {
    std::string out;
    // Goes by position in the schema, not by field number, so reordering declarations fails the
    // comparison even though the wire format stays the same.
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        if (!out.empty()) out += "; ";
        out += std::to_string(f->number()) + " " + f->name() + " ";
        // Map fields also report themselves as repeated; leaving the word out keeps them as plain
        // "map<…>".
        if (f->is_repeated() && !f->is_map()) out += "repeated ";
        out += TypeName(f);
    }
    return out;
}

TEST(ProtocolSchema, FileHoldsTheTwoEnumsAndTheMessagesInSchemaOrder) {
    const auto* file = protocol::CProtoReflection::Descriptor();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->package(), "protocol");
    EXPECT_EQ(file->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
    EXPECT_EQ(file->dependency_count(), 0);
    // Stops the test on a mismatch, because the lines below index both enums.
    ASSERT_EQ(file->enum_type_count(), 2);
    EXPECT_EQ(file->enum_type(0)->name(), "PB_CMD");
    EXPECT_EQ(file->enum_type(1)->name(), "KVRankSort");
    // Zero is what a proto3 reader sees when the field is absent, so a request that leaves out
    // sort means descending.
    EXPECT_EQ(file->enum_type(1)->FindValueByName("KVRANK_SORT_DESC")->number(), 0);
    EXPECT_EQ(file->enum_type(1)->FindValueByName("KVRANK_SORT_ASC")->number(), 1);

    // Guards the indexing of kMessages in the loop. Only top-level messages are counted, so the
    // nested entry type generated for a map needs no row.
    ASSERT_EQ(file->message_type_count(), static_cast<int>(std::size(kMessages)));
    for (int i = 0; i < file->message_type_count(); ++i) {
        const Descriptor* d = file->message_type(i);
        EXPECT_EQ(d->name(), kMessages[i].first) << "message #" << i;
        EXPECT_EQ(Layout(d), kMessages[i].second) << d->name();
    }
}

TEST(ProtocolSchema, EveryCommandMapsToItsMessageType) {
    const auto* pbCmd = protocol::CProtoReflection::Descriptor()->enum_type(0);
    // With equal sizes and every row found below, MsgConst can't hold a command that kTable lacks.
    ASSERT_EQ(MsgConst::MsgDesc().size(), std::size(kTable));
    // One enum value per row, plus START_NONE = 0 without one.
    ASSERT_EQ(pbCmd->value_count(), static_cast<int>(std::size(kTable)) + 1);
    EXPECT_EQ(pbCmd->FindValueByNumber(0)->name(), "START_NONE");

    for (const Row& row : kTable) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(pbCmd->FindValueByNumber(row.cmd), nullptr);
        EXPECT_EQ(pbCmd->FindValueByNumber(row.cmd)->name(), row.name);
        const protocol::MsgDescription* found = MsgConst::Find(row.cmd);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Proto, row.proto);
        EXPECT_EQ(found->Desc, row.desc);
        const Descriptor* type = MsgConst::MessageType(row.cmd);
        ASSERT_NE(type, nullptr) << row.proto << " is not a message of the schema";
        EXPECT_EQ(type->full_name(), std::string("protocol.") + row.proto);
        auto fresh = MsgConst::NewMessage(row.cmd);
        ASSERT_NE(fresh, nullptr);
        // Compares descriptor addresses: the new object must be of the very type MessageType
        // returned, not merely one with the same name.
        EXPECT_EQ(fresh->GetDescriptor(), type);
    }
}

TEST(ProtocolSchema, EachRequestIsAnsweredByTheNextNumber) {
    int requests = 0;
    for (const Row& row : kTable) {
        std::string name = row.name;
        // Skips answers and notifications; the latter, 107 and 108, have no partner.
        if (!name.ends_with("_REQ")) continue;
        ++requests;
        const Row* answer = nullptr;
        // Searches the whole table by number, so the pairing doesn't depend on row order.
        for (const Row& r : kTable)
            if (r.cmd == row.cmd + 1) answer = &r;
        ASSERT_NE(answer, nullptr) << name;
        // LOGIN_REQ, 101, loses its last four characters and gains _ACK, which must be the name of
        // row 102.
        EXPECT_EQ(std::string(answer->name), name.substr(0, name.size() - 4) + "_ACK");
    }
    EXPECT_EQ(requests, 12);  // the heartbeat and the eleven odd numbers 101 … 123 apart from 107
}

TEST(ProtocolSchema, NumbersOutsideTheTableFindNothing) {
    // Zero is in the enum as START_NONE but has no row; 4 and 100 are the edges of the gap between
    // the two ranges, and 125 is the first number past the end.
    for (int cmd : {0, -1, 4, 100, 125, 200, INT_MAX, INT_MIN}) {
        EXPECT_EQ(MsgConst::Find(cmd), nullptr) << cmd;
        EXPECT_EQ(MsgConst::MessageType(cmd), nullptr) << cmd;
        EXPECT_EQ(MsgConst::NewMessage(cmd), nullptr) << cmd;
    }
}

}  // namespace
