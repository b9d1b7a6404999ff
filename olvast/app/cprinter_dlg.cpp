/*
 * Builds Olvast's main dialog and routes its controls to printer commands. The constructor lays
 * out the controls, enables the connection fields for the starting port, adds the About context
 * action, and starts the USB printer watch and a one-second clock. Each action button, the logo
 * button and the status button first copy the controls into fields_. Each then either builds and
 * sends one command through SendCommand, or opens a modal dialog with the copied port choice. USB
 * hot-plug events arrive through a socket notifier on the watch's descriptor and reach the shared
 * USB messenger. Teardown runs once, from Closing or the destructor, whichever comes first.
 */
#include "olvast/app/cprinter_dlg.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <map>

#include "olvast/app/about_dlg.h"
#include "olvast/app/check_status_dlg.h"
#include "olvast/app/clock_text.h"
#include "olvast/commands/cmd.h"
#include "olvast/commands/code_pages.h"
#include "olvast/commands/printer_bauds.h"
#include "olvast/commands/send_command.h"
#include "olvast/controls/control_ids.h"
#include "olvast/controls/icons.h"
#include "olvast/logo/clogo_download_dlg.h"
#include "olvast/texts/string_table.h"
#include "platform/environment.h"
#include "platform/qt/accessible_names.h"
#include "platform/qt/ipv4_address_edit.h"

namespace olvast::app {
namespace {

using controls::WithId;

// Control ids given to widgets through WithId; the action buttons use the ids listed in
// MainActions instead.
constexpr int kPortList = 1000;
constexpr int kBaudList = 1001;
constexpr int kAddress = 1042;
constexpr int kLogoButton = 1017;
constexpr int kCodePageList = 1053;
constexpr int kPrinterBaudList = 1049;
constexpr int kRepeatEnable = 1020;
constexpr int kRepeatDisable = 1021;
constexpr int kStatusButton = 1046;
constexpr int kCancelButton = 1005;
constexpr int kDateLine = 1036;
constexpr int kTimeLine = 1037;
constexpr int kUnusedEdit = 1035;

// The constructor draws nothing itself, so the date and time line stays blank until the first
// tick, one period after start.
constexpr std::chrono::milliseconds kClockPeriod{1000};

// A caption in front of its control; it names the control for screen readers.
QLabel* FieldLabel(const char* text, QWidget* control = nullptr) {
  auto* label = new QLabel(QString::fromLatin1(text));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Captions given no control, such as the NV logo one, only show text.
  if (control != nullptr) {
    platform::NameAfter(control, label);
  }
  return label;
}

// Fills a combo box from any range of string-like texts, read as UTF-8, and selects `selected`;
// handlers are connected only after this, so the initial selection reaches none of them.
template <typename Texts>
QComboBox* ChoiceList(int id, const Texts& texts, int selected) {
  auto* list = WithId(new QComboBox(), id);
  for (const auto& text : texts) {
    list->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }
  list->setCurrentIndex(selected);
  return list;
}

QPushButton* Button(int id, std::string_view caption) {
  return WithId(
      new QPushButton(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()))),
      id);
}

}  // namespace

CprinterDlg::CprinterDlg(controls::WindowServices services, QWidget* parent)
    : KeepOpenDialog(parent), services_(services) {
  setWindowTitle(QStringLiteral("Olvast"));
  setWindowIcon(controls::ProgramIcon());
  BuildControls();
  // Called once by hand because the port list's change signal is connected after its initial
  // selection: with USB001 selected, ControlsFor gives no baud and no address, so both start
  // disabled.
  OnPortChosen();

  auto* about =
      new QAction(QString::fromStdString(texts::OlvastString(texts::kAboutMenuItem)), this);
  about->setObjectName(QStringLiteral("about"));
  addAction(about);
  // The About action appears only in the dialog's right-click menu.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(about, &QAction::triggered, this, &CprinterDlg::OnAbout);

  // Failure here is reported on stdout and leaves USB watching off; the rest of the dialog still
  // works.
  StartUsbWatch();
  clock_ = new QTimer(this);
  clock_->setObjectName(QStringLiteral("clock"));
  clock_->setInterval(kClockPeriod);
  connect(clock_, &QTimer::timeout, this, &CprinterDlg::OnTimer);
  clock_->start();
}

CprinterDlg::~CprinterDlg() {
  // Teardown is guarded, so for a dialog already closed this does nothing more.
  Teardown();
}

void CprinterDlg::BuildControls() {
  // The port list starts on USB001, the baud and code page lists on their first entry, and the
  // printer baud list on kInitialPrinterBaud.
  ports_ = ChoiceList(kPortList, kPortTexts, static_cast<int>(messengers::PortIndex::Usb001));
  bauds_ = ChoiceList(kBaudList, ConnectionBaudTexts(), 0);
  address_ = WithId(new platform::Ipv4AddressEdit(), kAddress);
  address_->setAddress(kInitialAddress[0], kInitialAddress[1], kInitialAddress[2],
                       kInitialAddress[3]);
  address_->setPartNames(QString::fromStdString(texts::OlvastString(texts::kAddressPartName)));

  // One caption per list entry, taken from string-table entries kFirstCodePageString onward, so
  // list index i shows entry 135 + i and is later turned into a code by CodePageCode(i).
  std::vector<std::string> codePageTexts;
  for (int i = 0; i < commands::kCodePageCount; ++i) {
    codePageTexts.push_back(texts::OlvastString(commands::kFirstCodePageString + i));
  }
  codePages_ = ChoiceList(kCodePageList, codePageTexts, 0);
  printerBauds_ =
      ChoiceList(kPrinterBaudList, commands::kPrinterBauds, commands::kInitialPrinterBaud);

  repeat_ = new QButtonGroup(this);
  auto* enable = WithId(new QRadioButton(QStringLiteral("Enable")), kRepeatEnable);
  auto* disable = WithId(new QRadioButton(QStringLiteral("Disable")), kRepeatDisable);
  repeat_->addButton(enable);
  repeat_->addButton(disable);
  // Enable is checked to match DialogFields' repeatFlag default of true, so Set Repeat Mode sends
  // on even before any click.
  enable->setChecked(true);
  auto* repeatRow = new QHBoxLayout();
  repeatRow->addWidget(enable);
  repeatRow->addWidget(disable);
  repeatRow->addStretch(1);
  // The repeat flag follows each click at once; the other fields are read at each action.
  connect(enable, &QRadioButton::clicked, this, [this] { fields_.repeatFlag = true; });
  connect(disable, &QRadioButton::clicked, this, [this] { fields_.repeatFlag = false; });

  // Buttons are kept by id so the layout below can put each action next to the field it sends;
  // each lambda refers to an entry of MainActions' array, which has static storage.
  std::map<int, QPushButton*> actionButtons;
  for (const MainAction& action : MainActions()) {
    QPushButton* button = Button(action.button, action.caption);
    actionButtons[action.button] = button;
    connect(button, &QPushButton::clicked, this, [this, &action] { OnAction(action); });
  }
  auto* logo = Button(kLogoButton, "NV Logo Download");
  auto* status = Button(kStatusButton, "Check Status");
  auto* cancel = Button(kCancelButton, "Cancel");
  connect(logo, &QPushButton::clicked, this, &CprinterDlg::OnLogoDownload);
  connect(status, &QPushButton::clicked, this, &CprinterDlg::OnCheckStatus);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);

  auto* grid = new QGridLayout();
  int row = 0;
  grid->addWidget(FieldLabel("Select Comm Port:", ports_), row, 0);
  grid->addWidget(ports_, row++, 1);
  grid->addWidget(FieldLabel("Select Baud Rate:", bauds_), row, 0);
  grid->addWidget(bauds_, row++, 1);
  grid->addWidget(FieldLabel("IP Address:", address_), row, 0);
  grid->addWidget(address_, row++, 1, Qt::AlignLeft);
  grid->addWidget(FieldLabel("NV Logo Demo:"), row, 0);
  grid->addWidget(logo, row++, 1, Qt::AlignLeft);
  grid->addWidget(FieldLabel("Default Code Page:", codePages_), row, 0);
  grid->addWidget(codePages_, row, 1);
  // Each id placed from the map must be a button of MainActions; operator[] gives nullptr for any
  // other id.
  grid->addWidget(actionButtons[1018], row, 2);
  grid->addWidget(actionButtons[1052], row++, 3);
  grid->addWidget(FieldLabel("Pos58 Serial Port Settings:", printerBauds_), row, 0);
  grid->addWidget(printerBauds_, row, 1);
  grid->addWidget(actionButtons[1019], row++, 2);
  QLabel* repeatLabel = FieldLabel("Pos80 Repeat Printing:");
  // "Enable" and "Disable" alone do not say what they turn on or off.
  platform::DescribeBy(enable, repeatLabel);
  platform::DescribeBy(disable, repeatLabel);
  grid->addWidget(repeatLabel, row, 0);
  grid->addLayout(repeatRow, row, 1);
  grid->addWidget(actionButtons[1045], row++, 2);
  grid->addWidget(FieldLabel("Com Port Status Report:"), row, 0);
  grid->addWidget(status, row++, 1, Qt::AlignLeft);

  auto* actions = new QHBoxLayout();
  for (int id : {1004, 1047, 1048}) {
    actions->addWidget(actionButtons[id]);
  }
  actions->addStretch(1);
  actions->addWidget(cancel);

  date_ = WithId(new QLabel(), kDateLine);
  time_ = WithId(new QLabel(), kTimeLine);
  auto* unused = WithId(new QLineEdit(), kUnusedEdit);
  unused->setEnabled(false);
  unused->setAccessibleName(QString::fromStdString(texts::OlvastString(texts::kUnusedEditName)));
  auto* clockRow = new QHBoxLayout();
  clockRow->addWidget(date_);
  clockRow->addSpacing(12);
  clockRow->addWidget(time_);
  clockRow->addStretch(1);
  clockRow->addWidget(unused);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(actions);
  layout->addLayout(clockRow);
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Connected last, so building the lists does not run OnPortChosen; the constructor makes the one
  // initial call instead.
  connect(ports_, &QComboBox::currentIndexChanged, this, &CprinterDlg::OnPortChosen);
}

void CprinterDlg::StartUsbWatch() {
  int error = 0;
  // On failure `error` holds the watch's error code, which is printed; notifier_ stays null, so
  // watchingUsb reports false and no notifier ever calls OnDeviceChange.
  if (!watch_.Start(platform::DevRoot(), error)) {
    std::printf("RegisterDeviceNotification failed: %d\n", error);
    std::printf("DoRegisterDeviceInterface failed\n");
    std::fflush(stdout);
    return;
  }
  // The notifier fires when the watch's descriptor becomes readable; OnDeviceChange then drains
  // the waiting changes with TakeChanges.
  notifier_ = new QSocketNotifier(watch_.fd(), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &CprinterDlg::OnDeviceChange);
}

bool CprinterDlg::watchingUsb() const {
  // Teardown disables the notifier, so this also turns false once the dialog has closed.
  return notifier_ != nullptr && notifier_->isEnabled();
}

void CprinterDlg::OnDeviceChange() {
  const platform::UsbPrinterWatch::Changes changes = watch_.TakeChanges();
  // A printer unplugged and plugged in again between two looks ends up open.
  if (changes.removed) {
    messengers::usbPrinterRemoved();
  }
  if (changes.arrived) {
    messengers::usbPrinterArrived();
  }
}

void CprinterDlg::ReadControls() {
  // The repeat flag is not read here because the radio buttons set it on each click; the address
  // goes into the port choice in its packed form.
  fields_.port.portIndex = ports_->currentIndex();
  fields_.port.baudIndex = bauds_->currentIndex();
  fields_.port.address = address_->fields().Packed();
  fields_.codePageIndex = codePages_->currentIndex();
  fields_.printerBaudIndex = printerBauds_->currentIndex();
}

void CprinterDlg::OnPortChosen() {
  // COM1 and COM2 enable only the baud list, Ethernet only the address, and the LPT and USB ports
  // neither.
  const ConnectionControls uses = ControlsFor(ports_->currentIndex());
  bauds_->setEnabled(uses.baud);
  address_->setEnabled(uses.address);
}

void CprinterDlg::OnAction(const MainAction& action) {
  ReadControls();
  // A builder returns null when the fields name no command, for example a code page index outside
  // 0 to 74; nothing is sent then.
  const std::unique_ptr<commands::Cmd> command = action.build(fields_);
  if (!command) {
    return;
  }
  std::string failureDetails;
  const auto result = commands::SendCommand(fields_.port, *command, &failureDetails);
  // No message appears when SendCommand gives no result; any result other than kDone shows
  // kCannotOpenPort with the failure details SendCommand filled in.
  if (result && *result != messengers::kDone) {
    services_.Show(this, kCannotOpenPort, failureDetails);
  }
}

void CprinterDlg::OnLogoDownload() {
  ReadControls();
  // The controls are read first, so the logo dialog works on the port chosen now rather than at
  // the last action; exec blocks until the dialog closes.
  logo::CLogoDownloadDlg dialog(services_, fields_.port, this);
  dialog.exec();
}

void CprinterDlg::OnCheckStatus() {
  ReadControls();
  // Same order as the logo download: the current port first, then a modal dialog.
  CheckStatusDlg dialog(services_, fields_.port, this);
  dialog.exec();
}

void CprinterDlg::OnAbout() {
  CAboutDlg about(this);
  about.exec();
}

void CprinterDlg::OnTimer() {
  ShowClock(std::time(nullptr));
}

void CprinterDlg::ShowClock(std::time_t moment) {
  // When the moment cannot be converted, both texts are empty and the line is blanked.
  const ClockText now = ClockTextAt(moment);
  date_->setText(QString::fromStdString(now.date));
  time_->setText(QString::fromStdString(now.time));
}

void CprinterDlg::Closing() {
  Teardown();
}

void CprinterDlg::Teardown() {
  // Both Closing and the destructor call this, so the second call must do nothing.
  if (tornDown_) {
    return;
  }
  tornDown_ = true;
  if (clock_ != nullptr) {
    // Stopped so no tick arrives after closing.
    clock_->stop();
  }
  // The shared USB messenger is destroyed whether or not USB watching started.
  messengers::destroySharedUsbMessenger();
  if (notifier_ != nullptr) {
    // Disabling rather than deleting the notifier stops further device events and makes
    // watchingUsb return false.
    notifier_->setEnabled(false);
  }
}

}  // namespace olvast::app
