// The follow mode's wake-up rule: merging notices into at most one look a frame, the poll's
// period stretched for a quiet file, and reading a completion's notice records.
#include "document/follow_wake.h"

#include <cstddef>
#include <cstring>
#include <cwctype>

Wake wakeFor(WakeCause cause, const WakeClock& clock)
{
    if (cause == WakeCause::OtherNotice)
        return Wake{false, 0};
    if (cause == WakeCause::Asked)
        return Wake{true, 0};
    const uint64_t since = clock.now - clock.lastLook;
    if (clock.now < clock.lastLook || since >= FollowFrameMilliseconds)
        return Wake{true, 0};
    // A tick within a frame of a look has nothing to add: that look was its own.
    if (cause == WakeCause::Tick)
        return Wake{false, 0};
    return Wake{false, static_cast<uint32_t>(FollowFrameMilliseconds - since)};
}

uint32_t pollPeriod(bool noticesKeepUp, uint64_t now, uint64_t lastChange)
{
    const bool quiet = now >= lastChange && now - lastChange >= FollowQuietAfterMilliseconds;
    return noticesKeepUp && quiet ? FollowQuietMilliseconds : FollowPollMilliseconds;
}

bool noticesKeepUp(bool keptUp, WakeCause woke, bool changed)
{
    if (!changed)
        return keptUp;
    if (woke == WakeCause::Tick)
        return false;
    if (woke == WakeCause::FileNotice || woke == WakeCause::LostNotices)
        return true;
    return keptUp;
}

namespace
{

bool sameName(const wchar_t* recorded, size_t length, const wchar_t* name)
{
    for (size_t k = 0; k < length; ++k)
        if (name[k] == L'\0' || std::towlower(static_cast<wint_t>(recorded[k])) !=
                                    std::towlower(static_cast<wint_t>(name[k])))
            return false;
    return name[length] == L'\0';
}

} // namespace

WakeCause causeOfNotices(DWORD error, const BYTE* records, DWORD bytes, const wchar_t* name)
{
    // The system could not keep every notice: a buffer that overflowed says it either way.
    if (error == ERROR_NOTIFY_ENUM_DIR || (error == 0 && bytes == 0))
        return WakeCause::LostNotices;
    if (error != 0)
        return WakeCause::WatchFailed;
    constexpr size_t nameAt = offsetof(FILE_NOTIFY_INFORMATION, FileName);
    constexpr size_t RecordNameCapacity = 512;
    wchar_t recorded[RecordNameCapacity];
    for (size_t at = 0; at + nameAt <= bytes;) {
        FILE_NOTIFY_INFORMATION record{};
        std::memcpy(&record, records + at, nameAt);
        const size_t characters = record.FileNameLength / sizeof record.FileName[0];
        if (at + nameAt + record.FileNameLength > bytes || characters >= RecordNameCapacity)
            return WakeCause::LostNotices;
        std::memcpy(recorded, records + at + nameAt, record.FileNameLength);
        if (sameName(recorded, characters, name))
            return WakeCause::FileNotice;
        if (record.NextEntryOffset == 0)
            break;
        at += record.NextEntryOffset;
    }
    return WakeCause::OtherNotice;
}
