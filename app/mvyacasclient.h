// mvyacasclient: the function calculator's connection to the Yacas algebra
// server on this machine. A request is the expression followed by ";" in
// the user's ANSI code page; the server answers with "]\r\n", the result
// text ending in ";\r\n", and "]\r\n" again. Query waits for the second
// "]\r\n" and returns the result text alone.
//
// Every wait is bounded: a reply that stops arriving is given up after
// ReplyTimeoutMilliseconds without data, keeping what came. A reply that did
// not end (stalled, cut off, too long, or a failed send) also ends the
// connection, since whatever the server sends later would be taken for the
// answer to the next request; later queries then answer empty at once.
// GetQueryResult tells how the last query ended, so that a caller can tell a
// server that had gone before the request (the request could not be sent,
// or the connection ended before a byte came back: a server that closed an
// idle connection, or a private server that ended) from one that did not
// answer, and connect again.
//
// In place of a server on a port the client can run Yacas as its own
// private server (StartPrivate): a child whose standard input and output
// are a stream only this process holds, so that nothing listens on a
// network address. The child reads the same request, one a line, and
// answers as its console does: what the request printed, "Out> " and the
// result, then the prompt "In> " for the next line. Query returns that
// answer without the prompt and "Out> ", cleaned up as a server's. The
// child ends when the connection ends.
#pragma once

#include <string>

#include "core/mvstring.h"
#include "platform/net/mvloopbackconnection.h"
#include "platform/win/mvchildprocess.h"

class mvyacasclient {
public:
    // The port the calculator connects to.
    static constexpr int DefaultPort = 5001;
    static constexpr int ConnectTimeoutMilliseconds = 5000;
    static constexpr int ReplyTimeoutMilliseconds = 5000;
    // The most a reply may hold; a larger one is cut there.
    static constexpr size_t MaxReplyBytes = 4 * 1024 * 1024;

    mvyacasclient() = default;
    ~mvyacasclient() { Close(); }
    mvyacasclient(const mvyacasclient&) = delete;
    mvyacasclient& operator=(const mvyacasclient&) = delete;

    // Connects to the server on the port of this machine: 1, or
    // MV_ALGEBRA_NO_SOCKET, MV_ALGEBRA_NO_HOST or MV_ALGEBRA_NOT_CONNECTED.
    int Connect(int port);
    // Starts program (Debian's Yacas) as this client's private server and
    // waits at most timeoutMilliseconds for its first prompt: 1, or
    // MV_ALGEBRA_NOT_CONNECTED (the program missing, ended or silent).
    int StartPrivate(const std::u16string& program, int timeoutMilliseconds);
    // Sends the expression and fills answer with the cleaned-up reply:
    // every "]\r\n" and ";" removed, then one final CR LF. Without a
    // connection the answer is empty at once. Returns answer.
    mvstring& Query(mvstring& answer, const mvstring& text);
    // How the last query ended: 1 answered; MV_ALGEBRA_NOT_CONNECTED, no
    // connection; MV_ALGEBRA_CONNECTION_LOST, the server had gone, nothing
    // came back; MV_ALGEBRA_NO_ANSWER, the reply stalled, broke off or was
    // too long (the answer keeps what came).
    int GetQueryResult() const { return queryResult_; }
    // 0 when the connection was closed, -1 when there was none; a private
    // server ends with it.
    int Close();
    bool IsConnected() const { return connection_.IsOpen(); }

    // Tests shorten the wait for a stalled reply.
    void SetReplyTimeout(int milliseconds) { replyTimeout_ = milliseconds; }
    // The private server, while it runs.
    const mvchildprocess& GetPrivateServer() const { return privateServer_; }

private:
    // The reply's bytes up to the second "]\r\n" (or until it stalls, is
    // cut off or reaches MaxReplyBytes); the result tells which (1 whole).
    std::string ReadReply(int& result);
    // The private server's output up to its next prompt (or until it
    // stalls, ends or reaches MaxReplyBytes), waiting at most timeout for
    // each part; the result tells which (1 whole).
    std::string ReadUntilPrompt(int& result, int timeoutMilliseconds);

    mvloopbackconnection connection_;
    int replyTimeout_ = ReplyTimeoutMilliseconds;
    mvchildprocess privateServer_;
    bool private_ = false;
    int queryResult_ = 1;
};
