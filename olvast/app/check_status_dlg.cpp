/*
 * Builds the Check Printer Status dialog: radio buttons choose a model, and Check Status passes
 * that model and the port given at construction to CheckPrinterStatus. Its report either writes
 * the online or offline text in red on the status label or shows a message through the window
 * services. The chosen model is kept in model_, which the button group's toggles update.
 */
#include "olvast/app/check_status_dlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "olvast/app/status_check.h"
#include "olvast/controls/control_ids.h"

namespace olvast::app {
namespace {

using controls::WithId;

constexpr int kCheckButton = 1004;
constexpr int kExitButton = 1005;
constexpr int kStatusText = 1054;

// The row index is the model number handed to CheckPrinterStatus; the array holds exactly
// kModelCount rows.
constexpr struct {
  int id;
  const char* caption;
} kModelRadios[kModelCount] = {
    {1020, "Brisa-A"},
    {1021, "Brisa-B"},
    {1022, "Brisa-C"},
    {1023, "Brisa-D/Brisa-E"},
};

const QColor kStatusColour(255, 0, 0);

}  // namespace

CheckStatusDlg::CheckStatusDlg(controls::WindowServices services,
                               const messengers::PortChoice& port, QWidget* parent)
    : QDialog(parent), services_(services), port_(port) {
  setWindowTitle(QStringLiteral("Check Printer Status"));

  auto* modelGroup = new QGroupBox(QStringLiteral("Printer Model"));
  auto* modelBox = new QVBoxLayout(modelGroup);
  auto* models = new QButtonGroup(this);
  for (int model = 0; model < kModelCount; ++model) {
    auto* radio = WithId(new QRadioButton(QString::fromLatin1(kModelRadios[model].caption)),
                         kModelRadios[model].id);
    // The group id is the model index, not the control id, so idToggled reports the index that
    // model_ stores.
    models->addButton(radio, model);
    modelBox->addWidget(radio);
  }
  // This happens before the connect below, so this first check does not reach model_.
  models->button(0)->setChecked(true);
  connect(models, &QButtonGroup::idToggled, this, [this](int model, bool checked) {
    // idToggled fires both for the button turning off and for the one turning on; only the one
    // turning on updates model_.
    if (checked) {
      model_ = model;
    }
  });

  status_ = WithId(new QLabel(), kStatusText);
  QPalette red = status_->palette();
  red.setColor(QPalette::WindowText, kStatusColour);
  status_->setPalette(red);
  // Room for "PRINTER OFFLINE." plus 8 pixels, so setting the status text does not change the
  // fixed-size dialog's width.
  status_->setMinimumWidth(
      status_->fontMetrics().horizontalAdvance(QStringLiteral("PRINTER OFFLINE.")) + 8);
  auto* statusRow = new QHBoxLayout();
  statusRow->addWidget(new QLabel(QStringLiteral("Printer Status:")));
  statusRow->addWidget(status_, 1);

  auto* check = WithId(new QPushButton(QStringLiteral("Check Status")), kCheckButton);
  auto* exit = WithId(new QPushButton(QStringLiteral("Exit")), kExitButton);
  // Enter presses Exit, which accepts the dialog.
  exit->setDefault(true);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(check);
  buttons->addStretch(1);
  buttons->addWidget(exit);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(modelGroup);
  layout->addLayout(statusRow);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(check, &QPushButton::clicked, this, &CheckStatusDlg::OnCheckStatus);
  connect(exit, &QPushButton::clicked, this, &QDialog::accept);
}

void CheckStatusDlg::OnCheckStatus() {
  std::string failureDetails;
  // CheckPrinterStatus fills failureDetails through the pointer; it is read only in the Failed
  // case.
  switch (CheckPrinterStatus(port_, model_, &failureDetails)) {
    case StatusReport::NotSerial:
      services_.Show(this, kSelectSerialPort);
      break;
    case StatusReport::NoMessenger:
      // Nothing is shown, and the label keeps its last text.
      break;
    case StatusReport::Online:
      status_->setText(QString::fromLatin1(kOnline));
      break;
    case StatusReport::Offline:
      status_->setText(QString::fromLatin1(kOffline));
      break;
    case StatusReport::Failed:
      // Clears any earlier online or offline text, so a failed check leaves no stale status
      // behind.
      status_->clear();
      services_.Show(this, kCommunicationFailed, failureDetails);
      break;
  }
}

}  // namespace olvast::app
