#include "app/mvyacasclient.h"

#include <algorithm>
#include <string>

#include "app/mvappresults.h"
#include "core/mvstringlocale.h"

namespace {

// The server's mark around each answer.
constexpr std::string_view ReplyMark = "]\r\n";
constexpr int MarksPerReply = 2;
constexpr size_t ReceiveBufferSize = 512;

} // namespace

int mvyacasclient::Connect(int port) {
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

mvstring& mvyacasclient::Query(mvstring& answer, const mvstring& text) {
    answer = mvstring();
    if (!IsConnected()) {
        return answer;
    }
    const UINT codePage = GetThreadAnsiCodePage();
    std::u16string request(text.View());
    request += u';';
    bool complete = false;
    std::string reply;
    if (connection_.SendAll(WideToAnsi(request, codePage), replyTimeout_)) {
        reply = ReadReply(complete);
    }
    if (!complete) {
        connection_.Close();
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

std::string mvyacasclient::ReadReply(bool& complete) {
    std::string reply;
    int marks = 0;
    size_t searchFrom = 0;
    char buffer[ReceiveBufferSize];
    complete = false;
    while (marks < MarksPerReply && reply.size() < MaxReplyBytes) {
        const long received =
            connection_.Receive(buffer, std::min(sizeof buffer, MaxReplyBytes - reply.size()), replyTimeout_);
        if (received <= 0) {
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
    complete = marks >= MarksPerReply;
    return reply;
}

int mvyacasclient::Close() {
    return connection_.Close();
}
