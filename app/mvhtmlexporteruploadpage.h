// mvhtmlexporteruploadpage: the Publish page of the web-page export sheet
// (template 5140): the FTP host, remote directory, file name, login and
// password (a password field: the characters never show), anonymous login
// (which disables login and password) and passive mode, and "Publish
// Activity", which uploads the page and its page file while a status line
// tells each stage, then says how it went in a message box.
#pragma once

#include "app/mvhtmlexporterpage.h"

class TCheckBox;
class TEdit;
class TStatic;

class mvhtmlexporteruploadpage : public mvhtmlexporterpage {
public:
    static constexpr int ResourceId = 5140;
    static constexpr int HostId = 8236;
    static constexpr int RemoteDirId = 8237;
    static constexpr int FileNameId = 8238;
    static constexpr int LoginId = 8239;
    static constexpr int PasswordId = 8240;
    static constexpr int AnonymousId = 8241;
    static constexpr int PassiveModeId = 8242;
    static constexpr int PublishId = 8243;
    static constexpr int StatusId = 8244;
    static constexpr int StatusTextLimit = 255;
    static constexpr int InformationCaptionId = 5000;
    static constexpr int PublishedStringId = 5010;

    mvhtmlexporteruploadpage(mvhtmlexportsettings& settings, TPropertySheet* sheet,
                             TModule* module = nullptr);

    void SetupWindow() override;

    void StoreFields();
    // The last publish's result (0 before any).
    int GetPublishResult() const { return publishResult_; }

protected:
    void BnClickedAnonymous();
    void BnClickedPublish();
    LRESULT EvSetActive(PSHNOTIFY& notify);
    LRESULT EvApply(PSHNOTIFY& notify);

private:
    void ShowFileName();
    void EnableLogin();

    mvequationeditcontrol* host_;
    mvequationeditcontrol* remoteDir_;
    mvequationeditcontrol* fileName_;
    mvequationeditcontrol* login_;
    TEdit* password_;
    TCheckBox* anonymous_;
    TCheckBox* passiveMode_;
    TStatic* status_;
    bool publishing_ = false; // a publish is storing the pages' fields
    int publishResult_ = 0;

    DECLARE_RESPONSE_TABLE(mvhtmlexporteruploadpage);
};
