#include "varnex/discovery/cdlalog_udp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "platform/environment.h"
#include "platform/qt/accessible_names.h"
#include "protocol/discovery/datagram_rules.h"
#include "protocol/discovery/search_schedule.h"
#include "varnex/controls/cch_button.h"
#include "varnex/controls/page_look.h"
#include "varnex/controls/page_parts.h"
#include "varnex/discovery/cdlg_set.h"

namespace varnex::discovery {

using namespace protocol::discovery;
namespace {

using controls::WithId;

constexpr int kFindButton = 1086;
constexpr int kSetButton = 1087;
constexpr int kListControl = 1088;

constexpr int kTitleText = 217;        // "UDP Setting"
constexpr int kFindText = 194;         // "Find Printer"
constexpr int kSetText = 193;          // "Setting Up the Printer"
constexpr int kListName = 354;         // "Printers found", for screen readers
constexpr int kSocketFailed = 208;     // "socket creation failed"
constexpr int kBindFailed = 209;       // "bind failed"
constexpr int kNoPrinterChosen = 210;  // "No printer selected to set up"
// "The discovery broadcast address ... is not an IPv4 address" (%1: the address text).
constexpr int kBadBroadcastAddress = 324;
// The note shown once printers are left out of a full list, and its control.
constexpr int kListFullText = 310;
constexpr int kListFullNote = 1090;

// The list's columns: header text and width in pixels. A column is made wide enough for its
// widest expected text in the current font, so that addresses are not cut.
struct ColumnRow {
  int header;
  int width;
  const char* widestText;
};
constexpr ColumnRow kColumns[kColumnCount] = {
    {195, 60, "-2147483648"},      {196, 85, "255.255.255.255"}, {197, 110, "DD.DD.DD.DD.DD.DD"},
    {198, 100, "255.255.255.255"}, {199, 90, "255.255.255.255"},
};

// The message shown when the endpoint could not be opened, if any.
std::optional<QString> OpenFailureText(const controls::PageContext& context,
                                       DiscoveryEndpoint::Status status) {
  switch (status) {
    case DiscoveryEndpoint::Status::Open:
      return std::nullopt;
    case DiscoveryEndpoint::Status::SocketFailed:
      return context.Text(kSocketFailed);
    case DiscoveryEndpoint::Status::BindFailed:
      return context.Text(kBindFailed);
    case DiscoveryEndpoint::Status::BadBroadcastAddress:
      return context.Text(kBadBroadcastAddress)
          .arg(QString::fromStdString(platform::BroadcastAddress()));
  }
  return std::nullopt;
}

}  // namespace

CDlalogUDP::CDlalogUDP(controls::PageContext& context, std::unique_ptr<DiscoveryEndpoint> endpoint,
                       int& searchCount, QWidget* parent)
    : QDialog(parent),
      context_(context),
      endpoint_(std::move(endpoint)),
      searchCount_(searchCount),
      model_(new PrinterListModel(this)),
      list_(WithId(new PrinterListView(), kListControl)) {
  if (const auto failure = OpenFailureText(context_, endpoint_->status())) {
    context_.ShowMessage(this, *failure);
  }
  connect(endpoint_.get(), &DiscoveryEndpoint::received, this, &CDlalogUDP::OnDatagrams);

  list_->setModel(model_);
  platform::SetAccessibleName(list_, context_.Text(kListName));
  QStringList headers;
  for (std::size_t column = 0; column < kColumnCount; ++column) {
    const ColumnRow& row = kColumns[column];
    headers << context_.Text(row.header);
    const int textWidth =
        list_->fontMetrics().horizontalAdvance(QString::fromLatin1(row.widestText)) + 12;
    list_->horizontalHeader()->resizeSection(static_cast<int>(column),
                                             std::max(row.width, textWidth));
  }
  model_->SetHeaders(headers);
  list_->setMinimumSize(list_->horizontalHeader()->length() + 2 * list_->frameWidth() + 20, 260);

  setWindowTitle(context_.Text(kTitleText));
  auto* find = WithId(new controls::CCHButton(context_.Text(kFindText)), kFindButton);
  auto* set = WithId(new controls::CCHButton(context_.Text(kSetText)), kSetButton);
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(find);
  buttons->addWidget(set);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(list_, 1);
  // Said once, under the list, when a printer is left out because the list is full.
  fullNote_ = WithId(new QLabel(context_.Text(kListFullText)), kListFullNote);
  fullNote_->setWordWrap(true);
  fullNote_->hide();
  layout->addWidget(fullNote_);
  controls::ApplyPageLook(this);

  timer_.setInterval(kSearchPeriod);
  connect(&timer_, &QTimer::timeout, this, &CDlalogUDP::OnSearchTimer);
  connect(find, &QPushButton::clicked, this, &CDlalogUDP::OnFindPrinter);
  connect(set, &QPushButton::clicked, this, &CDlalogUDP::OnSetPrinter);
  connect(list_, &PrinterListView::clickedInList, this, &CDlalogUDP::OnListClicked);
}

CDlalogUDP::~CDlalogUDP() {
  CloseEndpoint();
}

void CDlalogUDP::OnFindPrinter() {
  if (endpoint_) {
    endpoint_->Send(SearchRequest());
  }
  timer_.start();
}

void CDlalogUDP::OnSearchTimer() {
  if (endpoint_) {
    endpoint_->Send(SearchRequest());
  }
  if (CountPeriodicSend(searchCount_)) {
    timer_.stop();
  }
}

void CDlalogUDP::OnListClicked() {
  const QModelIndexList selected = list_->selectionModel()->selectedRows();
  if (selected.isEmpty()) {
    chosen_.reset();
    return;
  }
  const QModelIndex first = selected.first();
  chosen_ = static_cast<std::size_t>(first.row());
  list_->setFocus();
  list_->setCurrentIndex(first);
}

void CDlalogUDP::OnSetPrinter() {
  if (!chosen_ || *chosen_ >= printers().size() || !endpoint_) {
    context_.ShowMessage(this, kNoPrinterChosen);
    return;
  }
  {
    CDlgSet dialog(context_, printers().row(*chosen_), *endpoint_, this);
    dialog.exec();
  }
  timer_.stop();
}

void CDlalogUDP::OnDatagrams(const std::vector<Bytes>& datagrams) {
  for (const Bytes& datagram : datagrams) {
    Reaction reaction = React(datagram, printers(), chosen_);
    switch (reaction.action) {
      case Action::Ignore:
        if (reaction.why == Ignored::ListFull) {
          fullNote_->show();
        }
        break;
      case Action::AppendRow:
        model_->Append(std::move(reaction.row));
        break;
      case Action::ReplaceChosenRow:
        // The row is put in place anew: it is no longer chosen, nor shown selected.
        model_->Replace(reaction.index, std::move(reaction.row));
        list_->selectionModel()->select(model_->index(static_cast<int>(reaction.index), 0),
                                        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        chosen_.reset();
        break;
      case Action::ShowMessage:
        // The list is complete before the message box waits for the user.
        model_->Show();
        context_.ShowMessage(this, QString::fromStdString(reaction.message));
        break;
    }
  }
  model_->Show();
}

void CDlalogUDP::CloseEndpoint() {
  timer_.stop();
  if (endpoint_) {
    disconnect(endpoint_.get(), nullptr, this, nullptr);
    endpoint_.reset();
  }
}

void CDlalogUDP::done(int result) {
  CloseEndpoint();
  QDialog::done(result);
}

void RunDiscoveryPage(controls::PageContext& context, QWidget* parent) {
  CDlalogUDP page(context, OpenUdpEndpoint(), ProgramSearchCount(), parent);
  page.exec();
}

}  // namespace varnex::discovery
