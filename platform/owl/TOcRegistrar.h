// TOcRegistrar: the class library's registrar of an application that
// serves OLE documents, as far as the full-frame road uses it: it holds the
// application's registration list and the chain of its document lists
// (TRegList, TRegLink: key and value pairs), and Run calls the
// application's factory with the launch-mode flags of the command line:
// run in exe mode, or embedded when the command line says "-Embedding".
//
// Not here: writing the registration to a system registry (the lists are
// data the program and its tests read), automation and the OLE document
// objects themselves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TModule;
class IUnknown;

// Launch-mode flags of the factory.
enum TOcAppMode : uint32_t {
    amEmbedding = 0x0008,
    amExeMode = 0x0200,
    amRun = 0x2000,
    amShutdown = 0x4000,
};

struct TRegItem {
    std::string_view Key;
    std::string Value;
};
using TRegList = std::vector<TRegItem>;

// One link of the chain of document registrations.
class TRegLink {
public:
    // Appends the link at the end of the chain that starts at head.
    TRegLink(const TRegList& list, TRegLink*& head);
    const TRegList& GetRegList() const { return list_; }
    TRegLink* GetNext() const { return next_; }
    // The value of key in list; empty when the list has no such key.
    static std::string_view Lookup(const TRegList& list, std::string_view key);

private:
    const TRegList& list_;
    TRegLink* next_ = nullptr;
};

// The application factory: (outer object, launch-mode flags, id).
using TComponentFactory = IUnknown* (*)(IUnknown* outer, uint32_t flags, uint32_t id);

class TOcRegistrar {
public:
    TOcRegistrar(const TRegList& appList, TComponentFactory factory, std::u16string commandLine,
                 TRegLink* docLinks, TModule* module);

    // Calls the factory to make and run the application.
    void Run();
    // The launch-mode flags from the command line.
    uint32_t GetOptions() const;
    const TRegList& GetAppList() const { return appList_; }
    TRegLink* GetDocLinks() const { return docLinks_; }
    const std::u16string& GetCommandLine() const { return commandLine_; }
    TModule* GetModule() const { return module_; }

private:
    const TRegList& appList_;
    TComponentFactory factory_;
    std::u16string commandLine_;
    TRegLink* docLinks_;
    TModule* module_;
};
