// The export's same-file test: by identity where the export file exists, by name where it
// does not yet. The shown files are the open file, the file its path names and, while the
// help text shows, the document set aside.
#include "search/export_target.h"

#include <algorithm>
#include <cwctype>

#include "state/text.h"
#include "state/viewer_state.h"

namespace
{

wchar_t comparable(wchar_t c)
{
    if (PathSeparator != L'\\')
        return c;
    if (c == L'/')
        return L'\\';
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

} // namespace

bool samePathText(const wchar_t* a, const wchar_t* b)
{
    for (size_t i = 0; i < PathCapacity; ++i) {
        const wchar_t x = comparable(a[i]);
        const wchar_t y = comparable(b[i]);
        if (x != y)
            return false;
        if (x == L'\0')
            return true;
    }
    return true;
}

bool exportTargetIsShown(const FileIdentity& target, std::span<const FileIdentity> shown,
                         bool sameName)
{
    if (!target.known)
        return sameName;
    return std::ranges::any_of(
        shown, [&target](const FileIdentity& file) { return sameFile(target, file); });
}

bool exportPathIsShownFile()
{
    const ViewerState& s = viewer();
    const wchar_t* exportPath = s.document.exportPath;
    const bool helpShown = s.help.helpShown;
    const bool sameName = samePathText(exportPath, s.document.documentPath) ||
                          (helpShown && samePathText(exportPath, s.help.savedPath));
    const FileIdentity shown[] = {
        identityOfOpenFile(s.document.file),
        identityOfPath(s.document.documentPath),
        helpShown ? identityOfPath(s.help.savedPath) : FileIdentity{},
    };
    return exportTargetIsShown(identityOfPath(exportPath), shown, sameName);
}
