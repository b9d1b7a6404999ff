#pragma once

#include <QDialog>

#include "protocol/discovery/printer_list.h"
#include "varnex/controls/page_context.h"
#include "varnex/discovery/discovery_endpoint.h"
#include "varnex/discovery/set_request.h"

class QLineEdit;

namespace varnex::discovery {

using protocol::discovery::PrinterRow;

// The remote set dialog: shows the chosen printer's id (read-only), IP address, subnet mask,
// gateway and MAC for editing, asks for the printer's password, and on "set up" broadcasts the
// set request and closes. The printer's answer arrives later on the discovery page. Cancel, Esc
// and the close box close it without sending; Enter does nothing.
class CDlgSet : public QDialog {
  Q_OBJECT

 public:
  CDlgSet(controls::PageContext& context, const PrinterRow& printer, DiscoveryEndpoint& endpoint,
          QWidget* parent = nullptr);

  // The six texts as they stand.
  SetTexts texts() const;

  // set up (1101).
  void OnSetUp();

 private:
  QLineEdit* Field(int id) const;

  controls::PageContext& context_;
  DiscoveryEndpoint& endpoint_;
};

// The password field's tooltip: Chinese when the system's locale is Chinese, whatever the
// program's language.
QString PasswordToolTip();

}  // namespace varnex::discovery
