#pragma once

#include <QPixmap>

#include "varnex/controls/page_context.h"

// The discovery page after one search (replies waited for up to `waitMs`), or the remote set
// dialog for its first listed printer, rendered offscreen. Requests go where
// PRINTER_TOOLS_BROADCAST points (start a virtual printer with --udp there first).
QPixmap GrabDiscoveryPage(varnex::controls::PageContext& context, int waitMs);
QPixmap GrabSetDialog(varnex::controls::PageContext& context, int waitMs);
