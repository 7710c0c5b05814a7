// Making the object that a stored record names: for lists that keep their
// members by id alone (text boxes, images), each member is made as the
// class its embedded record names, so a subclass comes back as itself.
#pragma once

#include <functional>
#include <string>

class ipstream;
class mvobject;

// The class name of the embedded record that comes next, read from the
// stream's buffer and left there for the record's reader; empty when no
// sound name can be read.
std::string PeekStoredClassName(ipstream& is);

// A new, empty object of the class the next record names, when the stream
// knows that class and accepts says it belongs; else null (nothing read).
mvobject* MakeObjectOfStoredClass(ipstream& is, const std::function<bool(const mvobject&)>& accepts);
