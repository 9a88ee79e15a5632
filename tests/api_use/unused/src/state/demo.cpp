// A core file that uses part of the demo api header: the limit and one field of the record.
#include "platform/win32.h"

int demoRoom(const DEMO_RECORD& record)
{
    return UsedLimit - record.used;
}
