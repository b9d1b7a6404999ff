#pragma once

#include <functional>

#include "olvast/logo/logo_object.h"

namespace olvast::messengers {
class Messenger;
}

namespace olvast::logo {

struct DownloadOutcome {
  int result = 0;   // the messenger's result for the last piece tried (0: all written)
  int reached = 0;  // pieces written before the first one that failed; all of them on success
};

// Writes the block's pieces in order straight to the messenger, calling `beforePiece` with each
// piece's index before it goes out; stops at the first piece not written. Once all are written,
// waits until they have reached the printer (the flush's failure is the download's). Nothing is
// retried.
DownloadOutcome DownloadPieces(messengers::Messenger& messenger, LogoObject& logo,
                               const std::function<void(int)>& beforePiece);

}  // namespace olvast::logo
