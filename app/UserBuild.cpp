/*
 * Supplies the program's own check address and leaves the window alone.
 */
#include "app/BuildVariant.h"

#include "base/WebAddresses.h"

const char* CheckFileAddress() {
    return CheckAddress;
}

void OnMainWindowCreated(TMainWindow&) {}
