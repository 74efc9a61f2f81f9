/*
 * Goes from a command number to its table row, from the row's type name to a protobuf descriptor,
 * and from the descriptor to a new message. Each step passes null on, so an unknown number ends as
 * a null result. Several commands share NullMsg, so a type alone does not tell the command.
 */
#include "protocol/MsgConst.h"

#include "protocol/CProtoReflection.h"

namespace protocol {

const std::map<int32_t, MsgDescription>& MsgConst::MsgDesc() {
    // Built on the first call and const afterwards, so pointers to its rows stay valid while the
    // program runs.
    static const std::map<int32_t, MsgDescription> table = {
        {ERR_ACK, {"CommonAckInfo", "错误响应"}},
        {HEARTBEAT_REQ, {"NullMsg", "心跳请求"}},
        {HEARTBEAT_ACK, {"HeartbeatResponse", "心跳响应"}},
        {LOGIN_REQ, {"GameLoginRequest", "客户端登陆消息"}},
        {LOGIN_ACK, {"GameLoginResponse", "登录响应"}},
        {SAVE_USER_DATA_REQ,
         {"SaveUserDataRequest",
          "保存用户数据请求(在上报了排行榜数据后, 如果有变动会在push里加入RANK_CHANGE_NTF)"}},
        {SAVE_USER_DATA_ACK, {"NullMsg", "保存用户数据响应"}},
        {GET_RANK_DATA_REQ, {"GetRankDataRequest", "获取排行榜数据请求"}},
        {GET_RANK_DATA_ACK, {"GetRankDataResponse", "获取排行榜数据响应"}},
        {RANK_CHANGE_NTF, {"NotifyRankChange", "排行榜变化通知"}},
        {RANK_SEASON_SETTLE_NTF, {"NotifyRankSeasonSettle", "排行榜赛季变化通知(在排行榜结算的时候推送)"}},
        {SET_RANK_SCORE_REQ, {"SetRankScoreRequest", "设置排行榜分数请求(用于自定义排行榜)"}},
        {SET_RANK_SCORE_ACK, {"NullMsg", "设置排行榜分数响应"}},
        {SAVE_USER_RANK_KVDATA_REQ,
         {"SaveUserRankKVDataRequest", "保存用户排行榜KV数据请求主要用于自定义排行榜的key,score"}},
        {SAVE_USER_RANK_KVDATA_ACK, {"NullMsg", "保存用户排行榜KV数据响应"}},
        {GET_USER_RANK_KVDATA_REQ, {"GetUserRankKVDataRequest", "获取用户排行榜KV数据请求"}},
        {GET_USER_RANK_KVDATA_ACK, {"GetUserRankKVDataResponse", "获取用户排行榜KV数据响应"}},
        {GET_KVRANK_LIST_REQ, {"GetKVRankListRequest", "获取自定义排行榜列表请求"}},
        {GET_KVRANK_LIST_ACK, {"GetKVRankListResponse", "获取自定义排行榜列表响应"}},
        {GET_CUSTOM_KVDATA_REQ, {"GetCustomKVDataRequest", "获取自定义KV数据请求"}},
        {GET_CUSTOM_KVDATA_ACK, {"GetCustomKVDataResponse", "获取自定义KV数据响应"}},
        {SAVE_CUSTOM_KVDATA_REQ, {"SaveCustomKVDataRequest", "保存自定义KV数据请求(覆盖)"}},
        {SAVE_CUSTOM_KVDATA_ACK, {"NullMsg", "保存自定义KV数据响应"}},
        {GET_CHECK_KVDATA_REQ, {"GetCheckKVDataRequest", "获取需要检查的KV数据请求"}},
        {GET_CHECK_KVDATA_ACK, {"GetCheckKVDataResponse", "获取需要检查的KV数据响应"}},
        {SET_CHECK_KVDATA_REQ, {"SetCheckKVDataRequest", "设置需要检查的KV数据请求(check+-)"}},
        {SET_CHECK_KVDATA_ACK, {"SetCheckKVDataResponse", "设置需要检查的KV数据响应"}},
    };
    return table;
}

const MsgDescription* MsgConst::Find(int32_t cmd) {
    const auto& table = MsgDesc();
    auto it = table.find(cmd);
    return it == table.end() ? nullptr : &it->second;
}

const google::protobuf::Descriptor* MsgConst::MessageType(int32_t cmd) {
    const MsgDescription* row = Find(cmd);
    // The lookup in a file descriptor takes the name without its package, which is why the rows
    // hold bare names. A misspelt name still compiles but gives null here, and HttpApiCodec would
    // then report the command as unknown.
    return row ? CProtoReflection::Descriptor()->FindMessageTypeByName(row->Proto) : nullptr;
}

std::unique_ptr<google::protobuf::Message> MsgConst::NewMessage(int32_t cmd) {
    const google::protobuf::Descriptor* type = MessageType(cmd);
    if (!type) return nullptr;
    // The prototype belongs to the factory and must not be deleted; New() makes a separate empty
    // message, which the unique_ptr owns.
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    return prototype ? std::unique_ptr<google::protobuf::Message>(prototype->New()) : nullptr;
}

}  // namespace protocol
