// A window that plays the application's part in DDE tests: it answers
// WM_DDE_INITIATE through AcceptDDEInitiate with its application name and
// topic, and records each command text that reaches it as CommandMessage,
// answering with the result the test sets.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/owl/TWindow.h"

class TDDEServer;

class mvtestddeowner : public TWindow {
public:
    static constexpr UINT CommandMessage = 0x800A;
    static constexpr char16_t Application[] = u"Mirovanta";
    static constexpr char16_t Topic[] = u"system";

    mvtestddeowner();

    // The servers made for the conversations so far (children of this window).
    std::vector<TDDEServer*> Servers() const;

    std::vector<std::u16string> commands;
    // Runs when a command arrives, before its text is read.
    std::function<void()> whileHandling;
    LRESULT answer = 1;
    int initiates = 0;

protected:
    LRESULT EvDdeInitiate(WPARAM client, LPARAM atoms);
    LRESULT EvCommandText(WPARAM text, LPARAM);

    DECLARE_RESPONSE_TABLE(mvtestddeowner);
};
