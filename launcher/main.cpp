// Brenholt, the launcher of the installation disc.
#include "launcher/Brenholt.h"
#include "launcher/launcherresources.h"
#include "platform/win/winuser.h"

int main() {
    static WCHAR commandLine[] = u"";
    return wWinMain(GetLauncherInstance(), nullptr, commandLine, SW_SHOWNORMAL);
}
