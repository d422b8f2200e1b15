#pragma once

// An X server of a test's own (Xvfb), for the tests on a real X server. Without Qt, so that
// a test program can start it before its QApplication.
//
// Xvfb picks a free display itself (-displayfd): it takes a number only when it could make
// the display's sockets, and the abstract one cannot be shared, so two servers never hold one
// number, whoever started the other (another test program, another build's tests, a user's
// desktop). It writes no lock file then, and the number it prints is only a number: start()
// returns once a client of ours was answered on it, by this very server (the peer of the
// connection is its process). A server that ends before that is replaced by a new one.
#include <string>
#include <sys/types.h>

class TestXServer {
public:
    TestXServer() = default;
    ~TestXServer() { stop(); }
    TestXServer(const TestXServer&) = delete;
    TestXServer& operator=(const TestXServer&) = delete;

    // `screen` as Xvfb's -screen 0 takes it. False, with problem(), when no server answered.
    bool start(const char* screen = "1280x1024x24");
    // Ends the server and waits for it.
    void stop();

    const std::string& display() const { return m_display; } // ":n"
    const std::string& problem() const { return m_problem; }
    pid_t pid() const { return m_pid; }
    // Still running (it is the caller's child, so only its end tells).
    bool running();

private:
    enum class Outcome { Ready, Replace, GiveUp };
    Outcome startOnce(const char* screen);

    pid_t m_pid = -1;
    std::string m_display;
    std::string m_problem;
};
