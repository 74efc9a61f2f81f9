#pragma once
// The command table of the game server protocol: each PB_CMD number tags one message type of
// CProto.proto. Requests are the odd numbers 101 … 123 and HEARTBEAT_REQ; the answer to a request
// is its number + 1; ERR_ACK answers any failed request. START_NONE has no row.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "protocol/CProto.pb.h"

namespace protocol {

struct MsgDescription {
    std::string Proto;  // message type name inside package `protocol`
    std::string Desc;
};

class MsgConst {
public:
    static constexpr int32_t ERR_ACK = PB_CMD::ERR_ACK;
    static constexpr int32_t HEARTBEAT_REQ = PB_CMD::HEARTBEAT_REQ;
    static constexpr int32_t HEARTBEAT_ACK = PB_CMD::HEARTBEAT_ACK;
    static constexpr int32_t LOGIN_REQ = PB_CMD::LOGIN_REQ;
    static constexpr int32_t LOGIN_ACK = PB_CMD::LOGIN_ACK;
    static constexpr int32_t SAVE_USER_DATA_REQ = PB_CMD::SAVE_USER_DATA_REQ;
    static constexpr int32_t SAVE_USER_DATA_ACK = PB_CMD::SAVE_USER_DATA_ACK;
    static constexpr int32_t GET_RANK_DATA_REQ = PB_CMD::GET_RANK_DATA_REQ;
    static constexpr int32_t GET_RANK_DATA_ACK = PB_CMD::GET_RANK_DATA_ACK;
    static constexpr int32_t RANK_CHANGE_NTF = PB_CMD::RANK_CHANGE_NTF;
    static constexpr int32_t RANK_SEASON_SETTLE_NTF = PB_CMD::RANK_SEASON_SETTLE_NTF;
    static constexpr int32_t SET_RANK_SCORE_REQ = PB_CMD::SET_RANK_SCORE_REQ;
    static constexpr int32_t SET_RANK_SCORE_ACK = PB_CMD::SET_RANK_SCORE_ACK;
    static constexpr int32_t SAVE_USER_RANK_KVDATA_REQ = PB_CMD::SAVE_USER_RANK_KVDATA_REQ;
    static constexpr int32_t SAVE_USER_RANK_KVDATA_ACK = PB_CMD::SAVE_USER_RANK_KVDATA_ACK;
    static constexpr int32_t GET_USER_RANK_KVDATA_REQ = PB_CMD::GET_USER_RANK_KVDATA_REQ;
    static constexpr int32_t GET_USER_RANK_KVDATA_ACK = PB_CMD::GET_USER_RANK_KVDATA_ACK;
    static constexpr int32_t GET_KVRANK_LIST_REQ = PB_CMD::GET_KVRANK_LIST_REQ;
    static constexpr int32_t GET_KVRANK_LIST_ACK = PB_CMD::GET_KVRANK_LIST_ACK;
    static constexpr int32_t GET_CUSTOM_KVDATA_REQ = PB_CMD::GET_CUSTOM_KVDATA_REQ;
    static constexpr int32_t GET_CUSTOM_KVDATA_ACK = PB_CMD::GET_CUSTOM_KVDATA_ACK;
    static constexpr int32_t SAVE_CUSTOM_KVDATA_REQ = PB_CMD::SAVE_CUSTOM_KVDATA_REQ;
    static constexpr int32_t SAVE_CUSTOM_KVDATA_ACK = PB_CMD::SAVE_CUSTOM_KVDATA_ACK;
    static constexpr int32_t GET_CHECK_KVDATA_REQ = PB_CMD::GET_CHECK_KVDATA_REQ;
    static constexpr int32_t GET_CHECK_KVDATA_ACK = PB_CMD::GET_CHECK_KVDATA_ACK;
    static constexpr int32_t SET_CHECK_KVDATA_REQ = PB_CMD::SET_CHECK_KVDATA_REQ;
    static constexpr int32_t SET_CHECK_KVDATA_ACK = PB_CMD::SET_CHECK_KVDATA_ACK;

    // Command number to its row; 27 rows.
    static const std::map<int32_t, MsgDescription>& MsgDesc();
    // The row of `cmd`, or null (START_NONE and numbers outside the table).
    static const MsgDescription* Find(int32_t cmd);
    // The message type of `cmd`, or null.
    static const google::protobuf::Descriptor* MessageType(int32_t cmd);
    // A new empty message of `cmd`'s type, or null.
    static std::unique_ptr<google::protobuf::Message> NewMessage(int32_t cmd);
};

}  // namespace protocol
