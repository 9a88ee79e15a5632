// The layer's own side of the folder change notices: forgetting a folder's watch when its
// handle closes, and starting afresh. The calls a backend or a test makes are in backend.h.
#pragma once

#include "platform/posix/api.h"

// The folder handle is being closed: its watch goes, and its pending read with it, unrun.
void forgetFolderWatch(HANDLE folder);
// Marks the span of an alertable wait, while which alertableNoticeDescriptor answers.
void setAlertableWait(bool waiting);
// Forgets every watch and the kernel's notice queue (resetWindowLayer).
void resetFolderWatches();
