#pragma once
// The names of the game's events on the EventManager bus.
class EventKeys {
public:
    // Coins, bait, bag, caught fish or meat changed. Argument: none, or the integer 0.
    static constexpr char refresh_money[] = "refresh_money";
    // A role was equipped. Argument: none when the main screen starts, else the role id (int).
    static constexpr char change_role[] = "change_role";
    // A ship was equipped. Argument: none when the main screen starts, else the ship id (int).
    static constexpr char change_ship[] = "change_ship";
    // The current sea area's record was saved. Argument: that area's coins this week (int), which
    // the host's weekly rank list shows.
    static constexpr char map_saved[] = "map_saved";
    // The shared record was saved. Argument: its JSON text (std::string), for a remote store.
    static constexpr char union_written[] = "union_written";
    // The current sea area's record was saved. Argument: its JSON text (std::string).
    static constexpr char map_written[] = "map_written";
};
