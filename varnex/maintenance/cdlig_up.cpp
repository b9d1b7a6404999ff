/*
 * The upgrade page dialog. A button click passes through Start: it checks the connection, opens a
 * file dialog, reads the file and builds an UpgradePlan. The plan and a PortSender from the
 * TransferHost go to an UpgradeWorker, which sends off the GUI thread. The worker's progressed
 * signal drives ShowPercent, and its finished signal drives OnSendsEnded. On success, OnSendsEnded
 * holds 100% for kCompletedHold before ShowCompleted; on failure it ends the transfer at once. The
 * page counts as busy while worker_ exists or the hold runs. reject defers closing through
 * closeWhenStopped_ until the worker has ended.
 */
#include "varnex/maintenance/cdlig_up.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <optional>
#include <variant>

#include "varnex/controls/cch_button.h"
#include "varnex/controls/page_look.h"
#include "varnex/controls/page_parts.h"
#include "varnex/maintenance/upgrade_file.h"
#include "varnex/maintenance/upgrade_worker.h"

namespace varnex::maintenance {
namespace {

constexpr int kProgressBar = 1131;
constexpr int kStatusLabel = 1132;
constexpr int kPageTitle = 340;      // "Firmware and font-library upgrade"
constexpr int kCompletedText = 226;  // "Update completed"
constexpr int kNotConnected = 184;   // "The printer is not connected or dropped!"
// Minimum widths in pixels.
constexpr int kButtonWidth = 220;
constexpr int kBarWidth = 320;

// One upgrade button: its kind, its caption, and the file dialog it opens. File names are
// case-sensitive here, so both spellings of each extension are listed.
struct UpgradeButton {
  UpgradeKind kind;
  int button;
  int caption;
  const char* filter;
  const char* suffix;
  bool visible;
};
// ButtonFor relies on this order: FontLibrary at index 0, the other kind at index 1.
constexpr UpgradeButton kButtons[] = {
    {UpgradeKind::FontLibrary, 1130, 223, "(*.bin *.BIN)", "bin", true},
    {UpgradeKind::PrinterProgram, 1127, 224, "kv(*.kv *.KV)", "kv", false},
};

const UpgradeButton& ButtonFor(UpgradeKind kind) {
  // Any kind other than FontLibrary maps to entry 1.
  return kButtons[kind == UpgradeKind::FontLibrary ? 0 : 1];
}

}  // namespace

CDligUP::CDligUP(controls::PageContext& context, link::TransferHost& host, QWidget* parent)
    : QDialog(parent),
      context_(context),
      host_(host),
      bar_(controls::WithId(new QProgressBar(), kProgressBar)),
      status_(controls::WithId(new QLabel(), kStatusLabel)),
      hold_(new QTimer(this)) {
  auto* grid = new QGridLayout(this);
  for (const UpgradeButton& row : kButtons) {
    auto* button = controls::CommandButton(row.button);
    button->setMinimumWidth(kButtonWidth);
    button->setVisible(row.visible);
    // The hidden button is still added, in column 1, which makes it a child of the dialog, so
    // FindControl reaches it when captions and enabling change.
    grid->addWidget(button, 0, row.visible ? 0 : 1);
    const UpgradeKind kind = row.kind;
    connect(button, &QPushButton::clicked, this, [this, kind] {
      kind == UpgradeKind::FontLibrary ? OnFontLibraryUpgrade() : OnProgramUpdate();
    });
  }
  // The 0 to 100 range matches what PercentOf produces.
  bar_->setRange(0, 100);
  bar_->setValue(0);
  // The bar shows no text because the status label already shows the percent.
  bar_->setTextVisible(false);
  bar_->setMinimumWidth(kBarWidth);
  // The bar spans both button columns; the status label sits in column 2 beside it.
  grid->addWidget(bar_, 1, 0, 1, 2);
  // Wide enough for the longest text it shows, in either language.
  status_->setMinimumWidth(
      status_->fontMetrics().horizontalAdvance(QStringLiteral("Update completed")) + 8);
  grid->addWidget(status_, 1, 2);
  grid->setVerticalSpacing(12);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  // While this single-shot hold is active, IsUpgrading stays true, so Start refuses and the
  // buttons stay disabled until ShowCompleted.
  hold_->setSingleShot(true);
  hold_->setInterval(kCompletedHold);
  connect(hold_, &QTimer::timeout, this, &CDligUP::ShowCompleted);
  RefreshTexts();
  controls::ApplyPageLook(this);
}

// The worker (a child) stops its sends and waits for its thread when it is destroyed.
CDligUP::~CDligUP() = default;

void CDligUP::RefreshTexts() {
  setWindowTitle(context_.Text(kPageTitle));
  for (const UpgradeButton& row : kButtons) {
    controls::FindControl<QPushButton>(this, row.button)->setText(context_.Text(row.caption));
  }
}

void CDligUP::ShowPage() {
  RefreshTexts();
  // Only an idle page is cleared; a running upgrade or one in its hold keeps its bar and label.
  if (!IsUpgrading()) {
    bar_->setValue(0);
    status_->clear();
  }
  exec();
}

void CDligUP::ShowWithProgramUpdate() {
  RefreshTexts();
  // The page is not shown yet, so the parent owns the file dialog and any message; the page
  // appears only if the sends actually started.
  if (Start(UpgradeKind::PrinterProgram, parentWidget())) {
    exec();
  }
}

void CDligUP::OnFontLibraryUpgrade() {
  Start(UpgradeKind::FontLibrary, this);
}

void CDligUP::OnProgramUpdate() {
  Start(UpgradeKind::PrinterProgram, this);
}

bool CDligUP::IsUpgrading() const {
  return worker_ != nullptr || hold_->isActive();
}

bool CDligUP::Start(UpgradeKind kind, QWidget* owner) {
  if (IsUpgrading()) {
    return false;
  }
  // This is checked before the file dialog, so an unconnected printer gets message 184 and no
  // dialog.
  if (!context_.printer.IsConnected()) {
    context_.ShowMessage(owner, kNotConnected);
    return false;
  }
  const UpgradeButton& row = ButtonFor(kind);
  const QString path = context_.files.OpenFile(owner, QString::fromLatin1(row.filter),
                                               QString::fromLatin1(row.suffix));
  if (path.isEmpty()) {
    return false;  // cancelled: nothing is sent
  }
  UpgradeFile file = ReadUpgradeFile(path.toStdString(), kind);
  if (const auto* refusal = std::get_if<FileRefusal>(&file)) {
    const QString caption =
        refusal->caption.empty() ? controls::kProgramName : controls::FromUtf8(refusal->caption);
    context_.messages.Show(owner, caption, controls::FromUtf8(refusal->text));
    return false;
  }
  std::optional<link::PortSender> sender = host_.BeginTransfer();
  // Without a sender the upgrade does not start and the page stays idle.
  if (!sender) {
    return false;
  }
  // The file bytes are moved into the plan. The worker is a child of the page, so destroying the
  // page destroys it, and its destructor stops and joins the thread.
  worker_ = new UpgradeWorker(PlanUpgrade(kind, std::get<Bytes>(std::move(file))),
                              std::move(*sender), this);
  connect(worker_, &UpgradeWorker::progressed, this, &CDligUP::ShowPercent);
  connect(worker_, &UpgradeWorker::finished, this, &CDligUP::OnSendsEnded);
  // The buttons are disabled before the thread starts, so a second click cannot begin another
  // upgrade.
  SetIdle(false);
  // This resets the bar and label before the first queued progress arrives.
  ShowPercent(0);
  worker_->Start();
  return true;
}

void CDligUP::ShowPercent(int percent) {
  bar_->setValue(percent);
  status_->setText(QStringLiteral("%1%").arg(percent));
}

void CDligUP::OnSendsEnded(link::SendResult result) {
  // This slot runs from the worker's own signal, so the worker is deleted later rather than inside
  // its own emit. Clearing the pointer at once makes IsUpgrading and reject see no worker.
  worker_->deleteLater();
  worker_ = nullptr;
  if (result == link::SendResult::Written) {
    ShowPercent(100);
    // On success the hold keeps "100%" on show. ShowCompleted then empties the bar and emits
    // upgradeEnded(true).
    hold_->start();
  } else {
    // A failed send shows its own message here, on the GUI thread; the bar stays where it
    // stopped.
    host_.EndTransfer(result);
    SetIdle(true);
    emit upgradeEnded(false);
  }
  // This completes a close that reject deferred. For a Written result, reject finds the hold
  // running, stops it and runs ShowCompleted first, so upgradeEnded(true) still comes before the
  // page closes.
  if (closeWhenStopped_) {
    closeWhenStopped_ = false;
    reject();
  }
}

void CDligUP::ShowCompleted() {
  bar_->setValue(0);
  status_->setText(context_.Text(kCompletedText));
  SetIdle(true);
  // This is the only place where upgradeEnded reports true.
  emit upgradeEnded(true);
}

void CDligUP::SetIdle(bool idle) {
  for (const UpgradeButton& row : kButtons) {
    controls::FindControl<QWidget>(this, row.button)->setEnabled(idle);
  }
}

void CDligUP::reject() {
  // While sends run, this only asks them to stop; OnSendsEnded calls reject again once the worker
  // has finished.
  if (worker_ != nullptr) {
    closeWhenStopped_ = true;
    worker_->Stop();
    return;
  }
  // Closing during the hold cuts it short but still completes the upgrade normally.
  if (hold_->isActive()) {
    hold_->stop();
    ShowCompleted();
  }
  QDialog::reject();
}

}  // namespace varnex::maintenance
