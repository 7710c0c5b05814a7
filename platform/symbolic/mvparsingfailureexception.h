// mvparsingfailureexception: thrown by the parser when a text is not a
// well-formed expression or equation. Carries only a short reason.
#pragma once

#include <stdexcept>

namespace Parsing {

class mvparsingfailureexception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Parsing
