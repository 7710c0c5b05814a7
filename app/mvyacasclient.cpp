#include "app/mvyacasclient.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/mvappresults.h"
#include "core/mvstringlocale.h"

namespace {

// The server's mark around each answer.
constexpr std::string_view ReplyMark = "]\r\n";
constexpr int MarksPerReply = 2;
constexpr size_t ReceiveBufferSize = 512;

// The private server's console: the prompt after each answer, the mark
// before a result, and its switches: plain input and output, no banner.
constexpr std::string_view Prompt = "In> ";
constexpr std::string_view ResultMark = "Out> ";
const std::vector<std::u16string> ConsoleSwitches = {u"-p", u"-c"};

// The reply ends with a prompt of its own line, i.e. at its start or after a line break.
bool EndsWithPrompt(const std::string& reply) {
    return reply.ends_with(Prompt) &&
           (reply.size() == Prompt.size() || reply[reply.size() - Prompt.size() - 1] == '\n');
}

// What the console printed for a request, as a server would answer it:
// without the prompt, the line break before it, and the result mark.
std::string ConsoleAnswer(std::string reply) {
    if (EndsWithPrompt(reply)) {
        reply.resize(reply.size() - Prompt.size());
    }
    if (reply.ends_with('\n')) {
        reply.pop_back();
    }
    const size_t lastLine = reply.rfind('\n');
    const size_t mark = reply.find(ResultMark, lastLine == std::string::npos ? 0 : lastLine + 1);
    if (mark != std::string::npos) {
        reply.erase(mark, ResultMark.size());
    }
    return reply;
}

// A console reads one request a line.
std::u16string OneLine(std::u16string text) {
    for (char16_t& c : text) {
        c = c == u'\r' || c == u'\n' ? u' ' : c;
    }
    return text;
}

// Why a reply that ended with the receive's result came to nothing or broke
// off: a connection that ended before a byte came is one the server had
// already left (it closed it while idle, or ended), not an answer missing.
int UnfinishedReply(const std::string& reply, long received) {
    return reply.empty() && received != mvloopbackconnection::ReceiveTimedOut ? MV_ALGEBRA_CONNECTION_LOST
                                                                              : MV_ALGEBRA_NO_ANSWER;
}

} // namespace

int mvyacasclient::Connect(int port) {
    Close();
    if (port <= 0 || port > 0xFFFF) {
        return MV_ALGEBRA_NOT_CONNECTED;
    }
    switch (connection_.Connect("localhost", static_cast<uint16_t>(port), ConnectTimeoutMilliseconds)) {
    case mvloopbackconnection::Connected:
        return 1;
    case mvloopbackconnection::NoSocket:
        return MV_ALGEBRA_NO_SOCKET;
    case mvloopbackconnection::NoLoopbackHost:
        return MV_ALGEBRA_NO_HOST;
    default:
        return MV_ALGEBRA_NOT_CONNECTED;
    }
}

int mvyacasclient::StartPrivate(const std::u16string& program, int timeoutMilliseconds) {
    Close();
    if (!privateServer_.StartHelperOnStream(program, ConsoleSwitches, connection_)) {
        return MV_ALGEBRA_NOT_CONNECTED;
    }
    private_ = true;
    int result = 0;
    ReadUntilPrompt(result, timeoutMilliseconds);
    if (result != 1) {
        Close();
        return MV_ALGEBRA_NOT_CONNECTED;
    }
    return 1;
}

mvstring& mvyacasclient::Query(mvstring& answer, const mvstring& text) {
    answer = mvstring();
    if (!IsConnected()) {
        queryResult_ = MV_ALGEBRA_NOT_CONNECTED;
        return answer;
    }
    const UINT codePage = GetThreadAnsiCodePage();
    std::u16string request(private_ ? OneLine(std::u16string(text.View())) : text.View());
    request += private_ ? u";\n" : u";";
    std::string reply;
    if (!connection_.SendAll(WideToAnsi(request, codePage), replyTimeout_)) {
        queryResult_ = MV_ALGEBRA_CONNECTION_LOST;
    } else {
        reply =
            private_ ? ConsoleAnswer(ReadUntilPrompt(queryResult_, replyTimeout_)) : ReadReply(queryResult_);
    }
    if (queryResult_ != 1) {
        Close();
    }
    // Converted once it is whole, so that no character is split between chunks.
    answer = mvstring(AnsiToWide(reply, codePage));
    answer.Replace(mvstring(u"]\r\n"), mvstring());
    answer.Replace(mvstring(u";"), mvstring());
    const int length = answer.GetLength();
    if (length >= 2 && answer[length - 2] == u'\r' && answer[length - 1] == u'\n') {
        answer.Delete(length - 2, 2);
    }
    return answer;
}

std::string mvyacasclient::ReadReply(int& result) {
    std::string reply;
    int marks = 0;
    size_t searchFrom = 0;
    char buffer[ReceiveBufferSize];
    while (marks < MarksPerReply && reply.size() < MaxReplyBytes) {
        const long received =
            connection_.Receive(buffer, std::min(sizeof buffer, MaxReplyBytes - reply.size()), replyTimeout_);
        if (received <= 0) {
            result = UnfinishedReply(reply, received);
            return reply;
        }
        reply.append(buffer, static_cast<size_t>(received));
        // The mark cannot overlap itself, so counting on from the last find
        // (or from just before the old end) counts as the whole text would.
        for (size_t at = reply.find(ReplyMark, searchFrom); at != std::string::npos;
             at = reply.find(ReplyMark, searchFrom)) {
            ++marks;
            searchFrom = at + ReplyMark.size();
        }
        searchFrom = std::max(searchFrom, reply.size() - std::min(reply.size(), ReplyMark.size() - 1));
    }
    result = marks >= MarksPerReply ? 1 : MV_ALGEBRA_NO_ANSWER;
    return reply;
}

// Yacas prints the prompt when it waits for the next line, and writes its
// output out then: a prompt with nothing behind it ends the reply.
std::string mvyacasclient::ReadUntilPrompt(int& result, int timeoutMilliseconds) {
    std::string reply;
    char buffer[ReceiveBufferSize];
    while (reply.size() < MaxReplyBytes) {
        const int wait = EndsWithPrompt(reply) ? 0 : timeoutMilliseconds;
        const long received =
            connection_.Receive(buffer, std::min(sizeof buffer, MaxReplyBytes - reply.size()), wait);
        if (received == mvloopbackconnection::ReceiveTimedOut && wait == 0) {
            result = 1;
            return reply;
        }
        if (received <= 0) {
            result = UnfinishedReply(reply, received);
            return reply;
        }
        reply.append(buffer, static_cast<size_t>(received));
    }
    result = MV_ALGEBRA_NO_ANSWER;
    return reply;
}

int mvyacasclient::Close() {
    const int result = connection_.Close();
    // Its input has ended: it leaves by itself, or is ended.
    privateServer_.Stop();
    private_ = false;
    return result;
}
