// The end of the X11 program's session, whatever ends it: the display connection lost (a
// crashed Xwayland, a dropped ssh -X, a logout), or SIGTERM or SIGHUP. Either way the program
// ends as a Windows program does at a logoff: its windows get WM_ENDSESSION, which saves the
// configuration by the usual atomic rule with file calls only, and the process exits.
#pragma once

// Installs the watch: Xlib's I/O error handler (which would otherwise print "X connection
// broken" and exit with code 1), and handlers for SIGTERM and SIGHUP that only note the
// signal, for the backend's wait to act on. A file-size limit's SIGXFSZ is ignored, so a write
// past the limit fails (and is reported) instead of ending the program. endSession must not
// return: it ends the session and exits.
void watchSessionEnd(void (*endSession)());

// A descriptor that turns readable once a stop signal arrived, for the backend's wait; -1
// before the watch is installed.
int sessionEndDescriptor();

// Runs endSession when a stop signal has arrived; the backend calls it around every wait.
void endSessionIfAsked();
