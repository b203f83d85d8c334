/*
 * Supplies the compiled-in check address and does nothing to the new window.
 */
#include "BuildVariant.h"

#include "WebAddresses.h"

const char* CheckFileAddress() {
    return CheckAddress;
}

void OnMainWindowCreated(TMainWindow&) {}
