// An environment variable set for a scope: what it held is given back when
// the scope ends.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class mvscopedenvironment {
public:
    mvscopedenvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* previous = std::getenv(name)) {
            previous_ = previous;
        }
        setenv(name, value.c_str(), 1);
    }
    ~mvscopedenvironment() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    mvscopedenvironment(const mvscopedenvironment&) = delete;
    mvscopedenvironment& operator=(const mvscopedenvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> previous_;
};
