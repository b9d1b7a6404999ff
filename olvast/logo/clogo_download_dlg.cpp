/*
 * Builds the logo dialog and handles its buttons. A chosen file is checked against the current
 * paper's limits, decoded, and kept both as a QImage for the preview and as a LogoPicture for the
 * printer. Download turns the LogoPicture into a LogoObject and writes its pieces through one
 * messenger while driving the progress bar. Print and Clear each send one command through
 * SendCommand. The paper radios change only the limits and their label, and the zoom radios set
 * only the zoom that Print sends.
 */
#include "olvast/logo/clogo_download_dlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "olvast/commands/commands.h"
#include "olvast/commands/send_command.h"
#include "olvast/controls/control_ids.h"
#include "olvast/controls/csx_button.h"
#include "olvast/controls/icons.h"
#include "olvast/logo/logo_download.h"
#include "olvast/logo/logo_object.h"
#include "olvast/logo/logo_preview.h"
#include "olvast/logo/picture_file.h"
#include "olvast/texts/string_table.h"

namespace olvast::logo {
namespace {

using controls::WithId;

// The file dialog proposes BMP files; both spellings of the extension, as names are
// case-sensitive here.
const QString kPictureFilter = QStringLiteral("(*.BMP *.bmp)");
const QString kPictureSuffix = QStringLiteral("BMP");

// Numeric ids given with WithId, so that each control can be found by number.
constexpr int kFileButton = 1004;
constexpr int kDownloadButton = 1005;
constexpr int kPrintButton = 1017;
constexpr int kEscButton = 1018;
constexpr int kClearButton = 1019;
constexpr int kPreviewArea = 1027;
constexpr int kCurrentSizeLine = 1028;
constexpr int kMaxSizeLine = 1029;
constexpr int kProgressBar = 1043;

// The preview's inner area; LogoPreview adds its frame around it.
const QSize kPreviewSize(288, 200);

struct ZoomRadio {
  int id;
  const char* caption;
};
// A radio's position here is its id in the button group, which becomes zoom_ and the argument of
// PrintLogoCmd: Original Size is 0 and Double Size is 3.
constexpr ZoomRadio kZoomRadios[] = {
    {1020, "Original Size"},
    {1021, "Double Width"},
    {1022, "Double Height"},
    {1023, "Double Size(W*H)"},
};

struct PaperRadio {
  int id;
  const char* caption;
  LogoPaper paper;
};
constexpr PaperRadio kPaperRadios[] = {
    {1024, "POS58", LogoPaper::Pos58},
    {1025, "POS80", LogoPaper::Pos80},
};
// The dialog opens for POS58: its radio is selected and its limits are in force.
constexpr LogoPaper kOpeningPaper = LogoPaper::Pos58;

}  // namespace

CLogoDownloadDlg::CLogoDownloadDlg(controls::WindowServices services,
                                   const messengers::PortChoice& port, QWidget* parent)
    : KeepOpenDialog(parent), services_(services), port_(port), limits_(LimitsFor(kOpeningPaper)) {
  setWindowTitle(QStringLiteral("NV Logo Download"));
  BuildControls();
  maxSize_->setText(QString::fromStdString(MaxSizeLine(limits_)));
  currentSize_->setText(QString::fromLatin1(kNoSizeLine));
}

void CLogoDownloadDlg::BuildControls() {
  preview_ = WithId(new LogoPreview(kPreviewSize), kPreviewArea);

  auto* choices = new QVBoxLayout();
  auto* file = WithId(new controls::CSXButton(QStringLiteral("BMP File")), kFileButton);
  file->setIcon(controls::BmpFileIcon());
  choices->addWidget(file, 0, Qt::AlignLeft);
  // The group makes the two paper radios exclusive; it is parented to the dialog so it lives as
  // long as the radios do.
  auto* papers = new QButtonGroup(this);
  auto* paperRow = new QHBoxLayout();
  for (const PaperRadio& row : kPaperRadios) {
    auto* radio = WithId(new QRadioButton(QString::fromLatin1(row.caption)), row.id);
    radio->setChecked(row.paper == kOpeningPaper);
    papers->addButton(radio);
    paperRow->addWidget(radio);
    // toggled also fires for the radio leaving the selection; only the radio becoming checked
    // applies its paper.
    connect(radio, &QRadioButton::toggled, this, [this, paper = row.paper](bool checked) {
      if (checked) {
        OnPaperChosen(paper);
      }
    });
  }
  paperRow->addStretch(1);
  choices->addLayout(paperRow);
  maxSize_ = WithId(new QLabel(), kMaxSizeLine);
  currentSize_ = WithId(new QLabel(), kCurrentSizeLine);
  choices->addWidget(maxSize_);
  choices->addWidget(currentSize_);

  auto* zoomGroup = new QGroupBox(QStringLiteral("Zoom Options When Print"));
  auto* zoomBox = new QVBoxLayout(zoomGroup);
  zooms_ = new QButtonGroup(this);
  for (int zoom = 0; zoom < static_cast<int>(std::size(kZoomRadios)); ++zoom) {
    const ZoomRadio& row = kZoomRadios[zoom];
    auto* radio = WithId(new QRadioButton(QString::fromLatin1(row.caption)), row.id);
    zooms_->addButton(radio, zoom);
    zoomBox->addWidget(radio);
  }
  // Checked before the connect below, so no toggle is seen here; zoom_'s initial 0 already
  // matches.
  zooms_->button(0)->setChecked(true);
  connect(zooms_, &QButtonGroup::idToggled, this, [this](int zoom, bool checked) {
    if (checked) {
      zoom_ = zoom;
    }
  });
  choices->addWidget(zoomGroup);
  choices->addStretch(1);

  progress_ = WithId(new QProgressBar(), kProgressBar);
  progress_->setTextVisible(false);
  // The bar is hidden except during a download; its place stays so the dialog does not jump.
  QSizePolicy keepPlace = progress_->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  progress_->setSizePolicy(keepPlace);
  progress_->hide();

  auto* commands = new QHBoxLayout();
  auto* download = WithId(new QPushButton(QStringLiteral("Download NV Logo")), kDownloadButton);
  auto* print = WithId(new QPushButton(QStringLiteral("Print NV Logo")), kPrintButton);
  auto* clear = WithId(new QPushButton(QStringLiteral("Clear NV Logo")), kClearButton);
  auto* esc = WithId(new QPushButton(QStringLiteral("ESC")), kEscButton);
  esc->setAccessibleDescription(
      QString::fromStdString(texts::OlvastString(texts::kCloseDescription)));
  for (QPushButton* button : {download, print, clear}) {
    commands->addWidget(button);
  }
  commands->addStretch(1);
  commands->addWidget(esc);

  auto* grid = new QGridLayout(this);
  grid->addWidget(preview_, 0, 0, Qt::AlignTop);
  grid->addLayout(choices, 0, 1);
  grid->addWidget(progress_, 1, 0, 1, 2);
  grid->addLayout(commands, 2, 0, 1, 2);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  connect(file, &QPushButton::clicked, this, &CLogoDownloadDlg::OnChoosePicture);
  connect(download, &QPushButton::clicked, this, &CLogoDownloadDlg::OnDownload);
  connect(print, &QPushButton::clicked, this, &CLogoDownloadDlg::OnPrint);
  connect(clear, &QPushButton::clicked, this, &CLogoDownloadDlg::OnClear);
  connect(esc, &QPushButton::clicked, this, &QWidget::close);
}

void CLogoDownloadDlg::OnChoosePicture() {
  const QString chosen = services_.files.OpenFile(this, kPictureFilter, kPictureSuffix);
  // An empty name leaves everything as it was.
  if (chosen.isEmpty()) {
    return;
  }
  // A size the file declares is checked before anything is decoded, so a huge picture is
  // refused at once instead of being decoded first.
  const QSize declared = DeclaredPictureSize(chosen);
  // An invalid size (not a file, or an unreadable header) skips this early check, and only the
  // decoded size below is checked.
  if (declared.isValid()) {
    if (const auto refusal = PictureSizeRefusal(declared.width(), declared.height(), limits_)) {
      services_.Show(this, *refusal);
      return;
    }
  }
  const QImage decoded = DecodePicture(chosen);
  // A failed decode is a null 0 x 0 image, which passes this check.
  if (const auto refusal = PictureSizeRefusal(decoded.width(), decoded.height(), limits_)) {
    services_.Show(this, *refusal);
    return;
  }
  // A null image keeps the earlier picture (or none), and the size line and preview show it again;
  // only path_ takes the new name.
  if (!decoded.isNull()) {
    image_ = decoded;
    picture_ = PixelsOf(decoded);
    hasPicture_ = true;
  }
  path_ = chosen;
  ShowCurrentSize();
  preview_->ShowPicture(image_);
}

void CLogoDownloadDlg::ShowCurrentSize() {
  currentSize_->setText(QString::fromStdString(CurrentSizeLine(picture_.width, picture_.height)));
}

void CLogoDownloadDlg::OnPaperChosen(LogoPaper paper) {
  limits_ = LimitsFor(paper);
  maxSize_->setText(QString::fromStdString(MaxSizeLine(limits_)));
}

void CLogoDownloadDlg::OnDownload() {
  if (!hasPicture_) {
    services_.Show(this, kNoPicture);
    return;
  }
  // logo keeps a reference to picture_, a member, so the reference stays valid for the whole
  // download.
  LogoObject logo(picture_);
  messengers::MessengerPtr messenger = messengers::createMessenger(port_);
  // Without a messenger the download ends with no message, and the bar is never shown.
  if (!messenger) {
    return;
  }
  // The range is the piece count. Each callback gets a piece's index before that piece goes out,
  // so the bar shows the pieces already written.
  progress_->setRange(0, logo.chunkCount());
  progress_->setValue(0);
  progress_->show();
  const DownloadOutcome outcome = DownloadPieces(*messenger, logo, [this](int piece) {
    progress_->setValue(piece);
    // The download blocks the window: the bar is drawn now, not when it ends.
    progress_->repaint();
  });
  progress_->setValue(outcome.reached);
  progress_->hide();
  // The failure details are read before the messenger is released.
  const std::string failureDetails = messenger->failureDetails();
  messengers::releaseMessenger(std::move(messenger));
  // kDone means every piece and the final flush succeeded, since DownloadPieces returns the
  // flush's result last.
  if (outcome.result == messengers::kDone) {
    services_.Show(this, kDownloaded);
  } else {
    services_.Show(this, kDownloadFailed, failureDetails);
  }
}

void CLogoDownloadDlg::OnPrint() {
  // The result is not looked at: Print shows no message either way.
  commands::SendCommand(port_, commands::PrintLogoCmd(zoom_));
}

void CLogoDownloadDlg::OnClear() {
  std::string failureDetails;
  const auto result = commands::SendCommand(port_, commands::ClearLogoCmd(), &failureDetails);
  // No value means no messenger was made, and nothing is shown. Any result other than kDone shows
  // the failure message together with the details.
  if (result) {
    services_.Show(this, *result == messengers::kDone ? kCleared : kClearFailed, failureDetails);
  }
}

}  // namespace olvast::logo
