/*
 * Writes a LogoObject's pieces through a messenger and counts how many were written.
 */
#include "olvast/logo/logo_download.h"

#include "olvast/messengers/messenger.h"

namespace olvast::logo {

DownloadOutcome DownloadPieces(messengers::Messenger& messenger, LogoObject& logo,
                               const std::function<void(int)>& beforePiece) {
  DownloadOutcome outcome;
  for (int i = 0; i < logo.chunkCount(); ++i) {
    if (beforePiece) {
      beforePiece(i);
    }
    outcome.result = messenger.write(logo.chunk(i), logo.chunkLength(i));
    if (outcome.result != messengers::kDone) {
      return outcome;
    }
    // Set only after a successful write: with 3 pieces and the second one failing, reached is 1.
    outcome.reached = i + 1;
  }
  outcome.result = messenger.flush();
  return outcome;
}

}  // namespace olvast::logo
