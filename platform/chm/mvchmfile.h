// mvchmfile: a compiled help file (.chm) read with chmlib: the data of its
// entries by path, and the topic it opens at (the default topic of its
// #SYSTEM record, else its first page among the usual names).
//
// Not here: the contents and index files' own structure, full-text search,
// and entries larger than MaxChmEntryBytes (refused, not read).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct chmFile;

class mvchmfile {
public:
    // An entry is refused above this size, so that a damaged length cannot
    // ask for more memory than any help page needs.
    static constexpr uint64_t MaxChmEntryBytes = 64u << 20;

    // Null when the file cannot be opened as a compiled help file.
    static std::unique_ptr<mvchmfile> Open(const std::string& path);
    ~mvchmfile();
    mvchmfile(const mvchmfile&) = delete;
    mvchmfile& operator=(const mvchmfile&) = delete;

    // The data of the entry at path ("/page.htm"; a path without the
    // leading "/" is taken from the root): false when there is none.
    bool Read(std::string_view path, std::string& data) const;
    // The path of the topic to show first ("/..."), empty when none is found.
    std::string DefaultTopic() const;

    // The default topic a #SYSTEM record names (code 2), else empty; reads
    // only within the record.
    static std::string DefaultTopicOfSystem(std::string_view system);

private:
    explicit mvchmfile(chmFile* file) : file_(file) {}

    chmFile* file_;
};
