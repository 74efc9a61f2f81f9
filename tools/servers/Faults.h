#pragma once
// What every loopback service shares: the fault mode chosen on the command line, applied to each
// answer it sends, and the stop signal that wakes handlers which are holding an answer back.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

namespace servers {

enum class Fault {
    None,
    Slow,      // the answer trickles out in 16 pieces, `delayMs` apart (its length announced
               // unless `chunked`)
    Hang,      // the request is read and never answered
    Truncate,  // the length announces the whole body, half of it is sent, then the connection closes
    Reset,     // the connection is reset (RST) before any answer
    BadJson,   // 200 with a body that is not JSON (nor any file the service serves)
    Huge,      // 200 with an endless chunked body, until the client gives up
};
bool ParseFault(const std::string& name, Fault& out);
const char* FaultNames();  // for the usage text

struct Faults {
    Fault mode = Fault::None;
    int delayMs = 500;
    bool chunked = false;  // slow answers without a length
};

// Set once the program is asked to stop; handlers that wait check it.
class StopSignal {
public:
    void Raise();
    bool raised() const { return raised_; }
    // Sleeps up to `ms`, returns false when the stop came first.
    bool Sleep(int ms);

private:
    std::atomic<bool> raised_{false};
    std::mutex mutex_;
    std::condition_variable cv_;
};
StopSignal& Stop();

// Sends `body` under the fault mode. Services call this for every answer they mean to be a success.
void Reply(httplib::Response& res, const Faults& faults, std::string body, const std::string& contentType);

// Socket options for the listening socket under the fault mode (Reset lingers 0 so close sends RST).
httplib::SocketOptions SocketOptionsFor(const Faults& faults);

}  // namespace servers
