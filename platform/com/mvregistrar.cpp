/*
 * Turns the text of a registration script into a tree of roots, keys and values, then walks that
 * tree to write or delete registry entries. The parser keeps one token of lookahead: its methods
 * test the current token and step past what they accept, and a single failure gives up the whole
 * tree. Replacements are made while parsing, so the tree holds final names and texts and the store
 * functions do no expansion. Registering stops at the first failure, while unregistering goes on
 * and reports the first one.
 */
#include "platform/com/mvregistrar.h"

#include <array>
#include <optional>

#include "platform/com/guiddef.h"
#include "platform/com/mvasciinames.h"
#include "platform/win/registry.h"

namespace {

// ---------------------------------------------------------------------------
// The script as a tree

enum class mvkeyrule { Normal, NoRemove, ForceRemove };

// The type says which field counts: text for REG_SZ, number for REG_DWORD. WriteScriptValue reads
// just that one.
struct mvscriptvalue {
    std::u16string name; // empty: the key's default value
    DWORD type = REG_SZ;
    std::u16string text;
    DWORD number = 0;
};

struct mvscriptkey {
    std::u16string name;
    mvkeyrule rule = mvkeyrule::Normal;
    std::vector<mvscriptvalue> values; // the default value, when given, first
    std::vector<mvscriptkey> subkeys;
};

struct mvscriptroot {
    HKEY root;
    std::vector<mvscriptkey> keys;
};

struct mvrootname {
    std::u16string_view shortName;
    std::u16string_view longName;
    HKEY root;
};

const std::array<mvrootname, 3>& RootNames() {
    static const std::array<mvrootname, 3> names = {{
        {u"HKCR", u"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {u"HKCU", u"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {u"HKLM", u"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
    }};
    return names;
}

// ---------------------------------------------------------------------------
// Tokens

enum class mvtokenkind { End, Open, Close, Equals, Bare, Quoted, Bad };

struct mvtoken {
    mvtokenkind kind = mvtokenkind::End;
    std::u16string text;
};

bool IsSpace(WCHAR c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// A bare word needs no spaces around it: a=b gives three tokens. Percent signs and backslashes do
// not end a word, so %NAME% can stand unquoted.
bool EndsBare(WCHAR c) {
    return IsSpace(c) || c == u'{' || c == u'}' || c == u'=' || c == u'\'';
}

class mvscriptparser {
public:
    // The parser keeps a view of the script and a reference to the replacements, so both must
    // outlive it; the tree it returns owns its strings. The first token is read here because Parse
    // starts by looking at token_.
    mvscriptparser(std::u16string_view script,
                   const std::vector<std::pair<std::u16string, std::u16string>>& replacements)
        : script_(script), replacements_(replacements) {
        Advance();
    }

    std::optional<std::vector<mvscriptroot>> Parse() {
        std::vector<mvscriptroot> roots;
        while (token_.kind != mvtokenkind::End) {
            mvscriptroot root{};
            if (!ParseRootName(&root.root) || !Expect(mvtokenkind::Open)) {
                return std::nullopt;
            }
            // ParseBody fills a key, so a temporary one stands for the root and just its subkeys
            // are kept. Values are refused at this level, as mvscriptroot has no place for them.
            mvscriptkey holder;
            if (!ParseBody(holder, false)) {
                return std::nullopt;
            }
            root.keys = std::move(holder.subkeys);
            roots.push_back(std::move(root));
        }
        return roots;
    }

private:
    void Advance() {
        while (at_ < script_.size() && IsSpace(script_[at_])) {
            ++at_;
        }
        token_ = mvtoken{};
        if (at_ >= script_.size()) {
            return;
        }
        const WCHAR c = script_[at_];
        static constexpr std::pair<WCHAR, mvtokenkind> Punctuation[] = {
            {u'{', mvtokenkind::Open}, {u'}', mvtokenkind::Close}, {u'=', mvtokenkind::Equals}};
        for (const auto& [character, kind] : Punctuation) {
            if (c == character) {
                token_.kind = kind;
                ++at_;
                return;
            }
        }
        if (c == u'\'') {
            ReadQuoted();
            return;
        }
        const size_t start = at_;
        while (at_ < script_.size() && !EndsBare(script_[at_])) {
            ++at_;
        }
        token_.kind = mvtokenkind::Bare;
        token_.text = script_.substr(start, at_ - start);
    }

    // Takes the text between the quotes, each doubled quote turned into one: 'it''s' gives it's.
    // Without a closing quote the kind stays Bad, which no parsing method accepts, so the script
    // fails.
    void ReadQuoted() {
        ++at_;
        token_.kind = mvtokenkind::Bad; // until the closing quote is seen
        while (at_ < script_.size()) {
            const WCHAR c = script_[at_++];
            if (c != u'\'') {
                token_.text.push_back(c);
            } else if (at_ < script_.size() && script_[at_] == u'\'') {
                token_.text.push_back(c);
                ++at_;
            } else {
                token_.kind = mvtokenkind::Quoted;
                return;
            }
        }
    }

    bool Expect(mvtokenkind kind) {
        if (token_.kind != kind) {
            return false;
        }
        Advance();
        return true;
    }

    // Quoted tokens never match, so a key named val, NoRemove or ForceRemove can be written by
    // quoting it.
    bool IsKeyword(std::u16string_view word) const {
        return token_.kind == mvtokenkind::Bare && SameAsciiName(token_.text, word);
    }

    bool ParseRootName(HKEY* root) {
        if (token_.kind != mvtokenkind::Bare) {
            return false;
        }
        for (const mvrootname& name : RootNames()) {
            if (SameAsciiName(token_.text, name.shortName) || SameAsciiName(token_.text, name.longName)) {
                *root = name.root;
                Advance();
                return true;
            }
        }
        return false;
    }

    // A name or value text with its replacements made.
    bool TakeText(std::u16string* out) {
        if (token_.kind != mvtokenkind::Bare && token_.kind != mvtokenkind::Quoted) {
            return false;
        }
        // Expansion works on one token after the text has been split, so braces, quotes or spaces
        // in a replacement value stay plain text and cannot change the structure of the script.
        const std::optional<std::u16string> expanded = Expand(token_.text);
        if (!expanded) {
            return false;
        }
        *out = *expanded;
        Advance();
        return true;
    }

    // An inserted value is not scanned again, so percent signs in it stay as they are. With CLSID
    // set to X, a%CLSID%b gives aXb, and 50%% gives 50%. A percent sign without a partner or an
    // unknown name gives nullopt.
    std::optional<std::u16string> Expand(std::u16string_view text) const {
        std::u16string result;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != u'%') {
                result.push_back(text[i]);
                continue;
            }
            const size_t end = text.find(u'%', i + 1);
            if (end == std::u16string_view::npos) {
                return std::nullopt;
            }
            const std::u16string_view name = text.substr(i + 1, end - i - 1);
            if (name.empty()) {
                result.push_back(u'%');
            } else if (const std::u16string* value = Replacement(name)) {
                result += *value;
            } else {
                return std::nullopt;
            }
            i = end;
        }
        return result;
    }

    const std::u16string* Replacement(std::u16string_view name) const {
        for (const auto& [key, value] : replacements_) {
            if (SameAsciiName(key, name)) {
                return &value;
            }
        }
        return nullptr;
    }

    // "s 'text'" or "d number".
    bool ParseTyped(mvscriptvalue* value) {
        const bool isString = IsKeyword(u"s");
        if (!isString && !IsKeyword(u"d")) {
            return false;
        }
        Advance();
        std::u16string text;
        if (!TakeText(&text)) {
            return false;
        }
        value->type = isString ? REG_SZ : REG_DWORD;
        if (isString) {
            value->text = std::move(text);
            return true;
        }
        return ParseNumber(text, &value->number);
    }

    // Reads decimal, or hexadecimal after 0x: 0x10 gives 16. The limit is tested after each digit,
    // so the 64-bit value cannot wrap before it is refused: 4294967295 passes and 4294967296 fails
    // on its last digit. Empty text fails too.
    static bool ParseNumber(std::u16string_view text, DWORD* number) {
        unsigned base = 10;
        if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
            base = 16;
            text.remove_prefix(2);
        }
        if (text.empty()) {
            return false;
        }
        uint64_t value = 0;
        for (WCHAR c : text) {
            // A unit above 0x7F is refused before the cast to char, which could otherwise turn
            // U+0131 into the digit 1.
            const int digit = c < 0x80 ? mvguiddetail::HexValue(static_cast<char>(c)) : -1;
            if (digit < 0 || static_cast<unsigned>(digit) >= base) {
                return false;
            }
            value = value * base + static_cast<unsigned>(digit);
            if (value > 0xFFFFFFFFu) {
                return false;
            }
        }
        *number = static_cast<DWORD>(value);
        return true;
    }

    // Sees the name after replacement, so a replacement value that is empty or holds a path is
    // refused as well. A backslash would reach several levels down in one step, and an empty name
    // could mean the parent key itself.
    static bool IsKeyName(std::u16string_view name) {
        return !name.empty() && name.find(u'\\') == std::u16string_view::npos;
    }

    // Subkeys and values up to and including the closing brace.
    bool ParseBody(mvscriptkey& parent, bool valuesAllowed) {
        // The opening brace is already consumed. ParseKey calls back into this method for a nested
        // block, so each level takes its own closing brace; a script that ends first is an error.
        while (token_.kind != mvtokenkind::Close) {
            if (token_.kind == mvtokenkind::End) {
                return false;
            }
            if (IsKeyword(u"val")) {
                if (!valuesAllowed || !ParseValue(parent)) {
                    return false;
                }
                continue;
            }
            mvscriptkey key;
            if (!ParseKey(key)) {
                return false;
            }
            parent.subkeys.push_back(std::move(key));
        }
        Advance();
        return true;
    }

    bool ParseValue(mvscriptkey& parent) {
        Advance();
        mvscriptvalue value;
        if (!TakeText(&value.name) || !Expect(mvtokenkind::Equals) || !ParseTyped(&value)) {
            return false;
        }
        parent.values.push_back(std::move(value));
        return true;
    }

    // Reads an optional rule word, the name, an optional default value and an optional block, in
    // that order. A key with neither value nor block ends after its name, and the next token
    // belongs to the enclosing block.
    bool ParseKey(mvscriptkey& key) {
        if (IsKeyword(u"NoRemove")) {
            key.rule = mvkeyrule::NoRemove;
            Advance();
        } else if (IsKeyword(u"ForceRemove")) {
            key.rule = mvkeyrule::ForceRemove;
            Advance();
        }
        if (!TakeText(&key.name) || !IsKeyName(key.name)) {
            return false;
        }
        if (token_.kind == mvtokenkind::Equals) {
            Advance();
            mvscriptvalue value;
            if (!ParseTyped(&value)) {
                return false;
            }
            key.values.push_back(std::move(value));
        }
        if (token_.kind == mvtokenkind::Open) {
            Advance();
            return ParseBody(key, true);
        }
        return true;
    }

    std::u16string_view script_;
    const std::vector<std::pair<std::u16string, std::u16string>>& replacements_;
    size_t at_ = 0;
    mvtoken token_;
};

// ---------------------------------------------------------------------------
// Applying the tree to the store

HRESULT FromStore(LONG code) {
    return code == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(code);
}

// A key's open handle, closed when it goes.
class mvopenkey {
public:
    mvopenkey() = default;
    mvopenkey(const mvopenkey&) = delete;
    mvopenkey& operator=(const mvopenkey&) = delete;
    ~mvopenkey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    HKEY* Receive() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

LONG WriteScriptValue(HKEY key, const mvscriptvalue& value) {
    if (value.type == REG_DWORD) {
        return RegSetValueExW(key, value.name.c_str(), 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&value.number), sizeof value.number);
    }
    // The size counts the terminating zero, as REG_SZ data should: Apartment has 9 units and is
    // stored as 20 bytes.
    const auto bytes = static_cast<DWORD>((value.text.size() + 1) * sizeof(WCHAR));
    return RegSetValueExW(key, value.name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(value.text.c_str()), bytes);
}

// Normal and NoRemove act alike here: the key is created or, if present, opened, and its other
// entries stay. A failure returns at once and leaves in place what was written so far.
HRESULT RegisterKey(HKEY parent, const mvscriptkey& key) {
    if (key.rule == mvkeyrule::ForceRemove) {
        // A missing key is no failure, as on a first registration. The deletion must come before
        // the creation, or it would take the new entries with it.
        const LONG removed = RegDeleteTreeW(parent, key.name.c_str());
        if (removed != ERROR_SUCCESS && removed != ERROR_FILE_NOT_FOUND) {
            return FromStore(removed);
        }
    }
    mvopenkey opened;
    if (const LONG created = RegCreateKeyExW(parent, key.name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                             KEY_ALL_ACCESS, nullptr, opened.Receive(), nullptr);
        created != ERROR_SUCCESS) {
        return FromStore(created);
    }
    for (const mvscriptvalue& value : key.values) {
        if (const LONG written = WriteScriptValue(opened.Get(), value); written != ERROR_SUCCESS) {
            return FromStore(written);
        }
    }
    for (const mvscriptkey& subkey : key.subkeys) {
        if (const HRESULT result = RegisterKey(opened.Get(), subkey); FAILED(result)) {
            return result;
        }
    }
    return S_OK;
}

HRESULT UnregisterKey(HKEY parent, const mvscriptkey& key) {
    // One call removes the key and all below it, so its values and subkeys in the script are not
    // visited. A missing key counts as removed, so unregistering twice succeeds.
    if (key.rule != mvkeyrule::NoRemove) {
        const LONG removed = RegDeleteTreeW(parent, key.name.c_str());
        return removed == ERROR_FILE_NOT_FOUND ? S_OK : FromStore(removed);
    }
    mvopenkey opened;
    const LONG opening = RegOpenKeyExW(parent, key.name.c_str(), 0, KEY_ALL_ACCESS, opened.Receive());
    if (opening == ERROR_FILE_NOT_FOUND) {
        return S_OK;
    }
    if (opening != ERROR_SUCCESS) {
        return FromStore(opening);
    }
    HRESULT first = S_OK;
    // Keeps the earliest failure and lets both loops run on, so one entry that cannot be deleted
    // does not leave the others behind.
    auto keepFirstFailure = [&](HRESULT result) {
        if (FAILED(result) && SUCCEEDED(first)) {
            first = result;
        }
    };
    for (const mvscriptvalue& value : key.values) {
        const LONG removed = RegDeleteValueW(opened.Get(), value.name.c_str());
        keepFirstFailure(removed == ERROR_FILE_NOT_FOUND ? S_OK : FromStore(removed));
    }
    for (const mvscriptkey& subkey : key.subkeys) {
        keepFirstFailure(UnregisterKey(opened.Get(), subkey));
    }
    return first;
}

} // namespace

// Overwriting a name already present keeps one entry for each, so Replacement, which takes the
// first match, finds the latest value.
void mvregistrar::AddReplacement(std::u16string_view name, std::u16string_view value) {
    for (auto& [key, text] : replacements_) {
        if (SameAsciiName(key, name)) {
            text = value;
            return;
        }
    }
    replacements_.emplace_back(name, value);
}

HRESULT mvregistrar::Register(std::u16string_view script) const {
    const std::optional<std::vector<mvscriptroot>> roots = mvscriptparser(script, replacements_).Parse();
    if (!roots) {
        return E_INVALIDARG;
    }
    for (const mvscriptroot& root : *roots) {
        for (const mvscriptkey& key : root.keys) {
            if (const HRESULT result = RegisterKey(root.root, key); FAILED(result)) {
                return result;
            }
        }
    }
    return S_OK;
}

// Keys are found by name alone, so the script and replacements must give the same names as they
// did on registration.
HRESULT mvregistrar::Unregister(std::u16string_view script) const {
    const std::optional<std::vector<mvscriptroot>> roots = mvscriptparser(script, replacements_).Parse();
    if (!roots) {
        return E_INVALIDARG;
    }
    HRESULT first = S_OK;
    for (const mvscriptroot& root : *roots) {
        for (const mvscriptkey& key : root.keys) {
            if (const HRESULT result = UnregisterKey(root.root, key); FAILED(result) && SUCCEEDED(first)) {
                first = result;
            }
        }
    }
    return first;
}
