/*
 * Holds one process-wide pointer per service, starting at the real instances defined here. Setters
 * swap in replacements owned by the caller, and nullptr goes back to the real ones, so the getters
 * never dereference a null pointer.
 */
#include "Services.h"

#include "DesktopShell.h"
#include "QtDialogs.h"
#include "SystemRandom.h"

namespace {
QtDialogs realDialogs;
DesktopShell realShell;
SystemRandom realRandom;
Dialogs* currentDialogs = &realDialogs;
Shell* currentShell = &realShell;
RandomSource* currentRandom = &realRandom;
} // namespace

Dialogs& Services::dialogs() {
    return *currentDialogs;
}
Shell& Services::shell() {
    return *currentShell;
}
RandomSource& Services::random() {
    return *currentRandom;
}

void Services::setDialogs(Dialogs* dialogs) {
    currentDialogs = dialogs ? dialogs : &realDialogs;
}
void Services::setShell(Shell* shell) {
    currentShell = shell ? shell : &realShell;
}
void Services::setRandom(RandomSource* random) {
    currentRandom = random ? random : &realRandom;
}
