#pragma once

namespace testing_support {

// A loopback port that is bound but never listens: a connection to it is refused at once, and
// nothing else can take the port while this object lives.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = -1;
};

}  // namespace testing_support
