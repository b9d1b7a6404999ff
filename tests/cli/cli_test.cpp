// printer-setting against the virtual printer: the bytes of each setting family equal the
// window's bytes for the same choice, --dry-run prints them, `apply` reports the printer that
// refuses, and wrong arguments give the usage message and exit status 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device_io.h"
#include "protocol/label/model_text.h"
#include "protocol/label/text_commands.h"
#include "protocol/label_config.h"
#include "protocol/receipt_settings.h"
#include "tests/cli/cli_process.h"
#include "tests/support/port_lock_holder.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/virtual_printer_process.h"
#include "tools/virtual-printer/fake_usb_tree.h"
#include "varnex/wireless/bluetooth_commands.h"
#include "varnex/wireless/wired_network_commands.h"

namespace {

using clitest::RunCli;
using protocol::Bytes;
using testsupport::VirtualPrinterProcess;
using Json = nlohmann::ordered_json;

// Every send of a window's outcome, in order, as the printer receives them.
template <typename Outcome>
Bytes JoinedSends(const Outcome& outcome) {
  // A refused window outcome fails the test here instead of passing silently with whatever bytes
  // its sends hold.
  EXPECT_FALSE(outcome.IsRefused());
  Bytes bytes;
  // The sends are concatenated in their order, the single stream the printer is expected to
  // receive.
  for (const Bytes& send : outcome.sends) {
    bytes.insert(bytes.end(), send.begin(), send.end());
  }
  return bytes;
}

Bytes Joined(const varnex::wireless::Outcome& outcome) {
  return JoinedSends(outcome);
}

// The characters' bytes as they stand, with no terminator, for commands that are plain ASCII text.
Bytes Ascii(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

struct FamilyCase {
  const char* family;
  const char* setting;
  const char* value;
  std::function<Bytes()> windowBytes;
  const char* address;  // the virtual printer's own, one per case
};

class SettingFamily : public ::testing::TestWithParam<FamilyCase> {};

// Each family is checked twice: --dry-run must print exactly the window's bytes as a hex line, and
// a real send over TCP must deliver exactly those bytes.
TEST_P(SettingFamily, SendsAndPrintsTheWindowsBytes) {
  const FamilyCase& c = GetParam();
  const Bytes expected = c.windowBytes();
  // An empty expectation would make both checks pass trivially: an empty hex line and a wait for
  // zero bytes.
  ASSERT_FALSE(expected.empty());

  const auto dryRun = RunCli({"send", c.setting, c.value, "--dry-run"});
  EXPECT_EQ(dryRun.status, 0) << dryRun.err;
  EXPECT_EQ(dryRun.out, clitest::HexLine(expected));

  // The printer listens on port 9100 of the case's address; the tool's port names only the host,
  // so 9100 is the port it uses when none is given.
  VirtualPrinterProcess printer({"--tcp", std::string(c.address) + ":9100"});
  const auto sent = RunCli({"send", c.setting, c.value, "--port", std::string("tcp:") + c.address});
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(printer.WaitForBytes(expected.size()), expected);
}

// Each case is named after its family, so the family names must be unique and valid test
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Families, SettingFamily,
    ::testing::Values(
        FamilyCase{"Receipt", "receipt.print-density", "Level2_Light",
                   [] {
                     return protocol::receipt::BuildSetting(
                         protocol::receipt::Setting::PrintDensity, "Level2_Light");
                   },
                   "127.0.80.1"},
        FamilyCase{"Label", "label.sensor-intensity", "level_3",
                   [] {
                     return protocol::label::BuildConfig(
                         protocol::label::ConfigSetting::SensorIntensity, "level_3");
                   },
                   "127.0.80.2"},
        FamilyCase{"LabelDensity", "label.density", "15",
                   [] { return protocol::label::BuildDensity("15"); }, "127.0.0.114"},
        FamilyCase{"LabelMediaSensor", "label.media-sensor", "Black Mark",
                   [] { return Ascii("SET SENSOR MARK\r\n"); }, "127.0.0.115"},
        FamilyCase{"LabelSensorTube", "label.sensor-tube-type", "Counter tube",
                   [] { return protocol::label::BuildSensorTubeType(0); }, "127.0.0.116"},
        FamilyCase{"LabelPaperSizeInInches", "label.paper-size-inch", "4x6",
                   [] { return Ascii("SIZE 101 mm,152 mm \r\n"); }, "127.0.0.117"},
        FamilyCase{"LabelModel", "label.model", "PKM4x10TB打印机",
                   [] { return JoinedSends(protocol::label::BuildModelText(u"PKM4x10TB打印机")); },
                   "127.0.0.118"},
        FamilyCase{"BluetoothName", "bluetooth.name", "Shop打印机",
                   [] {
                     return Joined(varnex::wireless::BluetoothTextCommand(
                         varnex::wireless::BluetoothText::Name, u"Shop打印机"));
                   },
                   "127.0.80.3"},
        FamilyCase{"BluetoothBaud", "bluetooth.baud", "115200",
                   [] { return varnex::wireless::BluetoothBaudCommand("115200"); }, "127.0.80.4"},
        FamilyCase{"WiredIp", "network.ip", "192.168.1.87",
                   [] {
                     return Joined(varnex::wireless::WiredAddressCommand(
                         varnex::wireless::AddressKind::IpAddress,
                         platform::Ipv4Fields::FromBytes(192, 168, 1, 87)));
                   },
                   "127.0.80.5"},
        FamilyCase{"WiredMac", "network.mac", "00:1a:2B:3c:4D:5e",
                   [] {
                     return Joined(varnex::wireless::MacAddressCommand(
                         {u"00", u"1a", u"2B", u"3c", u"4D", u"5e"}));
                   },
                   "127.0.80.6"}),
    [](const ::testing::TestParamInfo<FamilyCase>& info) { return info.param.family; });

// Values the window refuses are refused with the window's message, and nothing is printed.
TEST(SendValidation, RefusesWhatTheWindowRefusesWithItsMessage) {
  // Each case is a setting, a refused value and a fragment of the window's message for it.
  const struct {
    const char* setting;
    std::string value;
    const char* message;
  } cases[] = {
      {"bluetooth.name", "", "No Bluetooth name entered!"},
      {"bluetooth.name", std::string(21, 'x'), "The Bluetooth name is too long!"},
      {"bluetooth.pin", "一二三四五六七八九十一", "The Bluetooth password is too long!"},
      {"network.ip", "255.255.255.255", "The IP address entered is incorrect!"},
      {"network.ip", "", "The IP address to be modified is empty!"},
      {"network.gateway", "10.0.0", "The gateway address entered is incomplete!"},
      {"network.mask", "255.255.256.0", "The subnet mask entered is incomplete!"},
      {"network.mac", "00:11:22:33:44:5G", "MAC input error"},
      {"network.mac", "0:11:22:33:44:55", "MAC input error"},
      {"receipt.print-mode", "Korean", "is not a choice of receipt.print-mode"},
      {"label.density", "16", "is not a choice of label.density"},
      {"label.media-sensor", "缝标纸", "is not a choice of label.media-sensor"},
      {"label.paper-size", "100x", "Enter as empty!!; label.paper-size expects WIDTHxHEIGHT"},
      {"label.paper-size", "", "Enter as empty!!"},
      {"label.paper-size", "100x-5",
       "The paper width and height must be positive numbers of millimetres, for example 100."},
      {"label.paper-size-inch", "0.01x6",
       "The paper width and height must be positive numbers of inches, for example 3.94."},
      {"label.model", "", "请输入要设置的型号"},
      {"label.model", std::string(33, 'M'), "输入长度太长..."},
      {"label.model", "一二三四五六七八九十一二三四五六七", "输入长度太长..."},
  };
  // The trace labels a failure with the setting and the value that caused it.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + " " + c.value);
    // Every refused value exits with 2 and prints nothing on standard output, even with --dry-run.
    const auto run = RunCli({"send", c.setting, c.value, "--dry-run"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // A list value in another case is the list's own entry.
  EXPECT_EQ(RunCli({"send", "receipt.print-mode", "cHINESE", "--dry-run"}).out,
            RunCli({"send", "receipt.print-mode", "Chinese", "--dry-run"}).out);
  // The limits count GBK bytes: ten Chinese characters are exactly twenty, sixteen are 32.
  EXPECT_EQ(RunCli({"send", "bluetooth.pin", "一二三四五六七八九十", "--dry-run"}).status, 0);
  EXPECT_EQ(RunCli({"send", "label.model", "一二三四五六七八九十一二三四五六", "--dry-run"}).status,
            0);
}

// A refused command line is one line on standard error saying why and where to look, status 2,
// nothing on standard output.
TEST(Arguments, WrongArgumentsAreOneLineAndExitTwo) {
  // Each case pairs a command line with a fragment the one error line must contain.
  const std::vector<std::pair<std::vector<std::string>, const char*>> cases = {
      {{}, "A subcommand is required"},
      {{"frobnicate"}, "unknown command \"frobnicate\""},
      {{"send"}, "send needs a SETTING and its VALUE"},
      {{"send", "receipt.print-mode"}, "send needs a SETTING and its VALUE"},
      {{"send", "no.such-setting", "x", "--dry-run"}, "unknown setting \"no.such-setting\""},
      {{"send", "receipt.print-mode", "ASCII"}, "send needs --port PORT (or --dry-run)"},
      {{"send", "receipt.print-mode", "ASCII", "--port", "com0"}, "\"com0\" is not a port"},
      {{"send", "receipt.print-mode", "ASCII", "--port", "tcp:127.0.80.300"},
       "is not a port: usb, COMn, lpt1, lpt2 or tcp:HOST[:PORT] with an IPv4 address as HOST"},
      {{"send", "receipt.print-mode", "ASCII", "--port", "tcp:127.0.80.7:70000"}, "is not a port"},
      {{"send", "receipt.print-mode", "ASCII", "--port", "COM3", "--baud", "fast"}, "--baud"},
      {{"send", "receipt.print-mode", "ASCII", "--colour"}, "--colour"},
      {{"ports", "extra"}, "extra"},
      {{"apply", "profile.txt"}, "apply needs either --hosts FILE or --port PORT"},
      {{"apply", "/nonexistent/profile", "--hosts", "/nonexistent/hosts"},
       "cannot read the profile /nonexistent/profile: No such file or directory"},
      {{"apply", "/", "--port", "usb"}, "the profile / is a directory"},
      {{"apply", "-", "--hosts", "-"}, "cannot both be standard input"},
      {{"discover", "now"}, "now"},
      {{"discover", "--wait", "0"}, "--wait"},
      {{"discover", "--wait=63"}, "--wait"},
      {{"discover", "--wait", "soon"}, "--wait"},
      {{"logo"}, "A subcommand is required"},
      {{"logo", "upload", "--dry-run"}, "unknown command \"upload\""},
      {{"logo", "download", "--dry-run"}, "PICTURE is required"},
      {{"logo", "download", "a.bmp", "b.bmp", "--dry-run"}, "b.bmp"},
      {{"logo", "download", "a.bmp", "--paper", "A4", "--dry-run"},
       "--paper expects one of POS58, POS80, not \"A4\""},
      {{"logo", "print", "--size", "huge", "--dry-run"}, "--size expects one of normal"},
      {{"logo", "print", "--paper", "POS58", "--dry-run"}, "--paper"},
      {{"logo", "clear", "now", "--dry-run"}, "now"},
      {{"logo", "clear"}, "logo clear needs --port PORT (or --dry-run)"},
  };
  // The joined words are only for the trace that labels a failing case.
  for (const auto& [arguments, why] : cases) {
    std::string line;
    for (const auto& word : arguments) {
      line += word + " ";
    }
    SCOPED_TRACE(line);
    const auto run = RunCli(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // rfind with position 0 tests that the message starts with the tool's name.
    EXPECT_EQ(run.err.rfind("printer-setting: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(why), std::string::npos) << run.err;
    // Every refusal ends by pointing to --help, as a single line.
    EXPECT_NE(run.err.find("--help\" shows the usage)\n"), std::string::npos) << run.err;
    // Exactly one line break means the whole message is one line.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// --version, and --help for the tool and for every command (on standard output, status 0).
TEST(Arguments, VersionAndHelpForEveryCommand) {
  const auto version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  // The version line is the build's PRINTER_TOOLS_VERSION followed by a line break.
  EXPECT_EQ(version.out, std::string(PRINTER_TOOLS_VERSION) + "\n");
  // The empty command checks the tool's own help; the others check each command's, including the
  // logo subcommands.
  for (const std::vector<std::string>& command :
       std::vector<std::vector<std::string>>{{},
                                             {"ports"},
                                             {"send"},
                                             {"logo", "download"},
                                             {"logo", "print"},
                                             {"logo", "clear"},
                                             {"apply"},
                                             {"status"},
                                             {"query-network"},
                                             {"discover"}}) {
    std::vector<std::string> arguments = command;
    arguments.push_back("--help");
    const auto help = RunCli(arguments);
    // The usage line must name the tool and the command words in order, such as "Usage:
    // printer-setting logo print".
    std::string words = "printer-setting";
    for (const auto& word : command) {
      words += " " + word;
    }
    SCOPED_TRACE(words);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: " + words), std::string::npos) << help.out;
  }
}

TEST(SendList, ListsEveryFamilyWithItsChoices) {
  // The text listing gives each setting's name, caption and choices separated by tabs.
  const auto run = RunCli({"send", "--list"});
  EXPECT_EQ(run.status, 0);
  for (const char* line :
       {"receipt.print-mode\tPrint mode\tASCII | Chinese\n",
        "label.command-language\tCommand language\tTSPL | CPCL | ESC/POS\n",
        "bluetooth.baud\tBluetooth baud rate\t9600 | 19200", "network.ip\tIP address\tA.B.C.D\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  }
  // The JSON listing names its command and holds each setting as an object.
  const auto json = Json::parse(RunCli({"send", "--list", "--json"}).out);
  EXPECT_EQ(json["command"], "send --list");
  const auto& settings = json["settings"];
  const auto baud = std::find_if(settings.begin(), settings.end(),
                                 [](const Json& s) { return s["name"] == "bluetooth.baud"; });
  ASSERT_NE(baud, settings.end());
  // Every rate of the Bluetooth page's list.
  EXPECT_EQ((*baud)["choices"], Json::parse(R"(["9600", "19200", "38400", "57600", "115200",
                                                "230400", "460800", "921600"])"));
  const auto ip = std::find_if(settings.begin(), settings.end(),
                               [](const Json& s) { return s["name"] == "network.ip"; });
  ASSERT_NE(ip, settings.end());
  // An address has no list of choices, only the form of its value, and is marked per printer,
  // which is what apply refuses for a fleet.
  EXPECT_EQ((*ip)["value"], "A.B.C.D");
  EXPECT_EQ((*ip)["per_printer"], true);
}

// A pty stands in for a serial port mapped as COM7: the bytes go out over the serial path too.
TEST(SendSerial, SendsToAMappedComPort) {
  // The virtual printer's serial end is a pty, reachable through serialPath().
  VirtualPrinterProcess printer({"--serial"});
  // RunCli's child inherits the test's environment, so for this scope COM7 is mapped to the pty.
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM7=" + printer.serialPath());
  const auto run = RunCli({"send", "receipt.cutter", "OFF", "--port", "COM7", "--baud", "115200"});
  EXPECT_EQ(run.status, 0) << run.err;
  const Bytes expected = protocol::receipt::BuildSetting(protocol::receipt::Setting::Cutter, "OFF");
  EXPECT_EQ(printer.WaitForBytes(expected.size()), expected);

  // The port map also shows in the listing: COM7 as a serial port with the pty as its device.
  const auto ports = Json::parse(RunCli({"ports", "--json"}).out);
  EXPECT_EQ(ports["command"], "ports");
  EXPECT_NE(std::find(ports["ports"].begin(), ports["ports"].end(),
                      Json{{"name", "COM7"}, {"kind", "serial"}, {"device", printer.serialPath()}}),
            ports["ports"].end())
      << ports.dump();
}

// A fake USB printer (sysfs and /dev tree of the virtual printer): `ports` lists it with its
// vendor and product, and `send --port usb` writes to its node.
TEST(SendUsb, ListsAndSendsToTheUsbPrinter) {
  testsupport::ScratchDir root;
  const std::string tree = root.File("usb");
  // The virtual printer builds a sysfs and /dev tree for a USB printer with vendor 0416 and
  // product 5011.
  VirtualPrinterProcess printer({"--usb-tree", tree, "--vid", "0416", "--pid", "5011"});
  // The tool reads the fake tree instead of the system's through these two variables.
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", tree + "/sys");
  testsupport::ScopedEnv dev("PRINTER_TOOLS_DEV_ROOT", tree + "/dev");
  const auto ports = Json::parse(RunCli({"ports", "--json"}).out);
  EXPECT_NE(std::find(ports["ports"].begin(), ports["ports"].end(),
                      Json{{"name", "USB"},
                           {"kind", "usb"},
                           {"device", tree + "/dev/usb/lp0"},
                           {"vendor", "0416"},
                           {"product", "5011"}}),
            ports["ports"].end())
      << ports.dump();
  const auto run = RunCli({"send", "label.command-language", "CPCL", "--port", "usb"});
  EXPECT_EQ(run.status, 0) << run.err;
  const Bytes expected =
      protocol::label::BuildConfig(protocol::label::ConfigSetting::CommandLanguage, "CPCL");
  EXPECT_EQ(printer.WaitForBytes(expected.size()), expected);
}

// A USB printer's driver takes a write at once and ends the transfer only when the printer has
// the bytes; closing the node cancels it. The tool closes the node as soon as it is done, so it
// must wait for the transfer's end: a printer that never ends it fails with exit 1 within the
// write's bound, one that ends it after 300 ms gets the bytes.
TEST(SendUsb, SucceedsOnlyOnceThePrinterHasTheBytes) {
  testsupport::ScratchDir root;
  const std::string tree = root.File("usb");
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", tree + "/sys");
  testsupport::ScopedEnv dev("PRINTER_TOOLS_DEV_ROOT", tree + "/dev");
  const Bytes expected =
      protocol::label::BuildConfig(protocol::label::ConfigSetting::CommandLanguage, "CPCL");
  const std::vector<std::string> send = {"send", "label.command-language", "CPCL", "--port", "usb"};
  {
    // With --usb-hold never the fake driver never ends the transfer.
    VirtualPrinterProcess printer(
        {"--usb-tree", tree, "--vid", "0416", "--pid", "5011", "--usb-hold", "never"});
    const auto start = std::chrono::steady_clock::now();
    const auto run = RunCli(send);
    // The failure must come within the tool's own write bound for these bytes, as
    // platform::WriteBound gives it, plus one second of slack.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              platform::WriteBound(expected.size(), 10000) + std::chrono::seconds(1));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the printer did not take the data in time"), std::string::npos)
        << run.err;
    // The transfer was cancelled when the tool closed the node, so the printer got nothing.
    EXPECT_TRUE(printer.Received().empty());
  }
  // A printer that ends the transfer after 300 ms must succeed.
  VirtualPrinterProcess printer(
      {"--usb-tree", tree, "--vid", "0416", "--pid", "5011", "--usb-hold", "300"});
  const auto run = RunCli(send);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(printer.WaitForBytes(expected.size()), expected);
  // The log must not show a cancel: the tool waited for the transfer to end before closing the
  // node.
  EXPECT_EQ(printer.Log().find("transfer cancelled"), std::string::npos) << printer.Log();
}

TEST(Status, ReadsTheOneByteAnswerOverSerial) {
  // The virtual printer answers the status request with the byte 12.
  VirtualPrinterProcess printer({"--serial", "--status", "12"});
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM8=" + printer.serialPath());
  // The port name is matched without regard to case: com8 finds the mapping of COM8.
  const auto run = RunCli({"status", "--port", "com8"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "status 12\n");
  // The request the tool sends is these three bytes.
  EXPECT_EQ(printer.WaitForBytes(3), (Bytes{0x10, 0x04, 0x01}));
  EXPECT_EQ(Json::parse(RunCli({"status", "--port", "COM8", "--json"}).out),
            Json::parse(R"({"command": "status",
                            "printers": [{"port": "COM8", "status": "12", "error": null}]})"));
  // A status over TCP is refused as a wrong argument.
  EXPECT_EQ(RunCli({"status", "--port", "tcp:127.0.82.3"}).status, 2);
}

TEST(SendFailure, ABusyPortGetsTheDeviceTheReasonAndTheFix) {
  VirtualPrinterProcess printer({"--serial"});
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "COM9=" + printer.serialPath());
  // Another holder keeps the device locked, so the tool's open fails as busy.
  const testsupport::PortLockHolder holder(printer.serialPath());
  const auto run = RunCli({"send", "receipt.buzzer", "ON", "--port", "COM9"});
  EXPECT_EQ(run.status, 1);
  // The message names the port, the device it maps to, and then the reason on its own line.
  EXPECT_NE(run.err.find("COM9: cannot open " + printer.serialPath()), std::string::npos)
      << run.err;
  EXPECT_NE(
      run.err.find("Device: " + printer.serialPath() + "\nbusy: another program has the port open"),
      std::string::npos)
      << run.err;
}

TEST(SendFailure, NamesThePortAndTheReason) {
  // Nothing listens on 127.0.80.8: the connection is refused.
  const auto run = RunCli({"send", "receipt.buzzer", "OFF", "--port", "tcp:127.0.80.8"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("tcp:127.0.80.8: connection"), std::string::npos) << run.err;
}

TEST(SendFailure, APrinterThatTakesPartAndHangsUpFailsTheSend) {
  // This printer takes two bytes and then closes the connection.
  VirtualPrinterProcess printer({"--tcp", "127.0.83.1:9100", "--hang-up-after", "2"});
  const auto run = RunCli({"send", "receipt.buzzer", "OFF", "--port", "tcp:127.0.83.1"});
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.err.find("tcp:127.0.83.1"), std::string::npos) << run.err;
  // The two bytes did arrive, yet the send as a whole is reported as failed.
  EXPECT_EQ(printer.Received(), (Bytes{0x1F, 0x1B}));
}

TEST(QueryNetwork, PrintsTheAnswerOrSaysThatNoneCame) {
  // The virtual printer answers the network query with these four values.
  VirtualPrinterProcess answering({"--tcp", "127.0.82.1:9100", "--net",
                                   "192.168.1.87,255.255.255.0,192.168.1.1,00:1A:2B:3C:4D:5E"});
  // The text form is one line per value: ip, mask, gateway and mac.
  const auto run = RunCli({"query-network", "--port", "tcp:127.0.82.1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "ip 192.168.1.87\nmask 255.255.255.0\ngateway 192.168.1.1\nmac 00:1A:2B:3C:4D:5E\n");
  EXPECT_EQ(Json::parse(RunCli({"query-network", "--port", "tcp:127.0.82.1", "--json"}).out),
            Json::parse(R"({"command": "query-network", "printers": [{"port": "tcp:127.0.82.1",
                "ip": "192.168.1.87", "mask": "255.255.255.0", "gateway": "192.168.1.1",
                "mac": "00:1A:2B:3C:4D:5E", "error": null}]})"));

  // A printer without the answer: reported after the bounded wait, not read as zeros.
  VirtualPrinterProcess silent({"--tcp", "127.0.82.2:9100"});
  const auto none = RunCli({"query-network", "--port", "tcp:127.0.82.2"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  // None of the answer's 18 bytes arrived within the wait.
  EXPECT_NE(none.err.find("tcp:127.0.82.2: the printer did not answer the network query (0 of 18"),
            std::string::npos)
      << none.err;
  const auto noneJson =
      Json::parse(RunCli({"query-network", "--port", "tcp:127.0.82.2", "--json"}).out);
  // A failed printer has only its port and error, no address fields filled with zeros.
  EXPECT_EQ(noneJson["printers"][0].size(), 2u);  // the port and the error
  EXPECT_EQ(noneJson["printers"][0]["error"]["message"],
            "tcp:127.0.82.2: the printer did not answer the network query (0 of 18 bytes)");
  // A network query over a serial port is refused as a wrong argument.
  EXPECT_EQ(RunCli({"query-network", "--port", "COM3"}).status, 2);
}

void Write(const std::string& path, const std::string& text) {
  // The stream is closed at the end of the statement, so the file is complete before the tool
  // reads it.
  std::ofstream(path) << text;
}

// A virtual printer listening on port 9100 of each address.
std::vector<std::unique_ptr<VirtualPrinterProcess>> TcpPrinters(
    std::initializer_list<const char*> addresses) {
  // The printers live as long as the returned vector.
  std::vector<std::unique_ptr<VirtualPrinterProcess>> printers;
  for (const char* address : addresses) {
    printers.push_back(std::make_unique<VirtualPrinterProcess>(
        std::vector<std::string>{"--tcp", std::string(address) + ":9100"}));
  }
  return printers;
}

TEST(Apply, ConfiguresEveryListeningPrinterAndReportsTheOneThatRefuses) {
  testsupport::ScratchDir scratch;
  // The comment line and the blank line are skipped; the profile holds three settings.
  Write(scratch.File("profile"),
        "# shop defaults\n"
        "receipt.print-mode = Chinese\n"
        "receipt.buzzer = OFF\n"
        "\n"
        "bluetooth.name = Till 4\n");
  // 127.0.81.4 has no printer: its connection is refused.
  Write(scratch.File("hosts"), "127.0.81.1\n127.0.81.2:9100\n127.0.81.4\n127.0.81.3\n");
  const auto printers = TcpPrinters({"127.0.81.1", "127.0.81.2", "127.0.81.3"});
  // The expected stream is the three settings' bytes in profile order.
  Bytes expected =
      protocol::receipt::BuildSetting(protocol::receipt::Setting::PrintMode, "Chinese");
  const Bytes buzzer = protocol::receipt::BuildSetting(protocol::receipt::Setting::Buzzer, "OFF");
  const Bytes name = Joined(
      varnex::wireless::BluetoothTextCommand(varnex::wireless::BluetoothText::Name, u"Till 4"));
  expected.insert(expected.end(), buzzer.begin(), buzzer.end());
  expected.insert(expected.end(), name.begin(), name.end());

  // Two printers are configured at a time, yet the report lines still follow the hosts file.
  const auto run = RunCli(
      {"apply", scratch.File("profile"), "--hosts", scratch.File("hosts"), "--parallel", "2"});
  // One unreachable printer is enough for status 1.
  EXPECT_EQ(run.status, 1) << run.err;
  // Each printer's line names its port once; the summary is on standard error.
  EXPECT_EQ(run.out,
            "tcp:127.0.81.1\tok\ntcp:127.0.81.2:9100\tok\n"
            "tcp:127.0.81.4\tFAILED: connection timed out or refused\ntcp:127.0.81.3\tok\n");
  EXPECT_NE(run.err.find("3 of 4 printers configured (3 settings, "), std::string::npos) << run.err;
  for (const auto& printer : printers) {
    // Each listening printer gets every setting, in order.
    EXPECT_EQ(printer->WaitForBytes(expected.size()), expected);
  }

  // Without the missing printer every byte goes out and the status is 0.
  Write(scratch.File("hosts"), "127.0.81.1\n127.0.81.3\n");
  EXPECT_EQ(RunCli({"apply", scratch.File("profile"), "--hosts", scratch.File("hosts")}).status, 0);
}

TEST(Apply, RefusesABadProfileLineBeforeSendingAnything) {
  testsupport::ScratchDir scratch;
  // The second line is refused, so the valid first one must not be sent either.
  Write(scratch.File("profile"), "receipt.buzzer = OFF\nnetwork.ip = 10.0.0\n");
  Write(scratch.File("hosts"), "127.0.81.5\n");
  const auto run = RunCli({"apply", scratch.File("profile"), "--hosts", scratch.File("hosts")});
  // A bad profile counts as a wrong argument, status 2.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("line 2: The IP address entered is incomplete!"), std::string::npos)
      << run.err;
}

// Two USB printers: an unsupported model first on the bus with the lower node, then a supported
// one. `usb` takes the supported one, as the connection bar does, not the first node.
TEST(SendUsb, ChoosesTheSupportedPrinterAndNamesItsNodeOnAFailure) {
  testsupport::ScratchDir root;
  const std::string tree = root.File("usb");
  const std::string fifo = root.File("printer");
  VirtualPrinterProcess printer({"--fifo", fifo});
  // The first device is the unsupported 1234:5678; the second, 0483:5743, is wired to the fifo the
  // virtual printer reads.
  for (const auto& device : {virtual_printer::FakeUsbDevice{"1-1", 0x1234, 0x5678, 0},
                             virtual_printer::FakeUsbDevice{"1-2", 0x0483, 0x5743, 1, fifo}}) {
    const auto added = virtual_printer::AddFakeUsbDevice(tree, device);
    // An empty error means the device was added to the tree.
    ASSERT_EQ(added.error, "");
  }
  testsupport::ScopedEnv sysfs("PRINTER_TOOLS_SYSFS_ROOT", tree + "/sys");
  testsupport::ScopedEnv dev("PRINTER_TOOLS_DEV_ROOT", tree + "/dev");
  const auto run = RunCli({"send", "receipt.buzzer", "OFF", "--port", "usb"});
  EXPECT_EQ(run.status, 0) << run.err;
  const Bytes expected = protocol::receipt::BuildSetting(protocol::receipt::Setting::Buzzer, "OFF");
  EXPECT_EQ(printer.WaitForBytes(expected.size()), expected);

  // The chosen printer's node is gone (unplugged after the bus was read): the message names the
  // printer and the node.
  testsupport::ScratchDir other;
  const std::string silent = other.File("usb");
  ASSERT_EQ(virtual_printer::AddFakeUsbDevice(silent, {"1-1", 0x0483, 0x5743, 3}).error, "");
  // The sysfs entry stays, so the printer is still chosen, but opening its node fails.
  ASSERT_EQ(::unlink((silent + "/dev/usb/lp3").c_str()), 0);
  testsupport::ScopedEnv silentSysfs("PRINTER_TOOLS_SYSFS_ROOT", silent + "/sys");
  testsupport::ScopedEnv silentDev("PRINTER_TOOLS_DEV_ROOT", silent + "/dev");
  const auto failed = RunCli({"send", "receipt.buzzer", "OFF", "--port", "usb"});
  EXPECT_EQ(failed.status, 1);
  // The message names the port, the chosen printer's vendor, product and node, then the open's
  // reason.
  EXPECT_NE(failed.err.find("usb (VID_0483 PID_5743 at " + silent + "/dev/usb/lp3): cannot open " +
                            silent + "/dev/usb/lp3: No such file or directory"),
            std::string::npos)
      << failed.err;

  // Only an unsupported printer: none is chosen.
  testsupport::ScratchDir foreign;
  ASSERT_EQ(
      virtual_printer::AddFakeUsbDevice(foreign.File("usb"), {"1-1", 0x1234, 0x5678, 0}).error, "");
  testsupport::ScopedEnv foreignSysfs("PRINTER_TOOLS_SYSFS_ROOT", foreign.File("usb") + "/sys");
  testsupport::ScopedEnv foreignDev("PRINTER_TOOLS_DEV_ROOT", foreign.File("usb") + "/dev");
  // With only an unsupported printer on the bus, nothing is written and the send fails.
  const auto none = RunCli({"send", "receipt.buzzer", "OFF", "--port", "usb"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("usb: no USB printer of a supported model is present"), std::string::npos)
      << none.err;
}

// The tool loads no GUI library: the dynamic linker resolves no Qt library for it.
TEST(Program, LinksNoQtLibrary) {
  // ldd lists the shared libraries the dynamic linker would load for the tool.
  const std::string command = std::string("ldd ") + std::getenv("PRINTER_SETTING");
  // pclose is the deleter, so the pipe is closed and ldd waited for when the test ends.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string libraries;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
    libraries += buffer;
  }
  // libc must appear, proving that ldd printed a listing, before the absence of libQt counts.
  EXPECT_NE(libraries.find("libc.so"), std::string::npos) << libraries;
  EXPECT_EQ(libraries.find("libQt"), std::string::npos) << libraries;
}

TEST(Apply, TakesAJsonProfile) {
  testsupport::ScratchDir scratch;
  // The JSON profile gives the density as a number; it is taken like the text "12".
  Write(scratch.File("profile.json"),
        "[\n"
        "  {\"setting\": \"label.paper-size\", \"value\": \"100x150\"},\n"
        "  {\"setting\": \"label.density\", \"value\": 12},\n"
        "  {\"setting\": \"receipt.buzzer\", \"value\": \"ON\"}\n"
        "]\n");
  Write(scratch.File("hosts"), "127.0.0.119\n127.0.0.120\n");
  const auto printers = TcpPrinters({"127.0.0.119", "127.0.0.120"});
  // 100x150 becomes SIZE in millimetres, then density and buzzer, in profile order.
  Bytes expected = Ascii("SIZE 100 mm,150 mm \r\nDENSITY 12\r\n");
  const Bytes buzzer = protocol::receipt::BuildSetting(protocol::receipt::Setting::Buzzer, "ON");
  expected.insert(expected.end(), buzzer.begin(), buzzer.end());
  const auto run =
      RunCli({"apply", scratch.File("profile.json"), "--hosts", scratch.File("hosts")});
  EXPECT_EQ(run.status, 0) << run.err;
  // The summary on standard error counts printers and settings.
  EXPECT_NE(run.err.find("2 of 2 printers configured (3 settings, "), std::string::npos) << run.err;
  for (const auto& printer : printers) {
    EXPECT_EQ(printer->WaitForBytes(expected.size()), expected);
  }

  // A refused value is named by its line and column, and nothing is sent.
  Write(scratch.File("bad.json"), "[\n  {\"setting\": \"label.model\", \"value\": \"\"}\n]\n");
  const auto bad = RunCli({"apply", scratch.File("bad.json"), "--hosts", scratch.File("hosts")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find(scratch.File("bad.json") + ": line 2, column 39: 请输入要设置的型号"),
            std::string::npos)
      << bad.err;
  for (const auto& printer : printers) {
    // Each printer still holds only the first run's bytes: the bad profile sent nothing.
    EXPECT_EQ(printer->Received().size(), expected.size());
  }
}

// --json: one document on standard output with each printer, each setting, the bytes, delivered
// or not and the failure; --dry-run gives the bytes that would go out and sends nothing. Inputs
// come from standard input with "-".
TEST(Apply, JsonAndDryRunDescribeEveryPrinterAndSetting) {
  const auto printers = TcpPrinters({"127.0.83.1"});
  // The profile's "off" is reported as OFF; the first host adds its own network.ip.
  const std::string profile = "receipt.buzzer = off\nnetwork.gateway = 127.0.0.1\n";
  const std::string hosts = "127.0.83.1 network.ip=127.0.83.11\n127.0.83.2\n";
  testsupport::ScratchDir scratch;
  Write(scratch.File("hosts"), hosts);
  const Bytes buzzer = protocol::receipt::BuildSetting(protocol::receipt::Setting::Buzzer, "OFF");

  const auto dry =
      RunCli({"apply", "-", "--hosts", scratch.File("hosts"), "--dry-run", "--json"}, profile);
  EXPECT_EQ(dry.status, 0) << dry.err;
  const auto planned = Json::parse(dry.out);
  EXPECT_EQ(planned["dry_run"], true);
  ASSERT_EQ(planned["printers"].size(), 2u);
  const auto& first = planned["printers"][0];
  EXPECT_EQ(first["port"], "tcp:127.0.83.1");
  // The first printer has the two profile settings plus its own address; the second only the two.
  ASSERT_EQ(first["settings"].size(), 3u);
  EXPECT_EQ(first["settings"][0], (Json{{"setting", "receipt.buzzer"},
                                        {"value", "OFF"},
                                        {"bytes", clitest::HexLine(buzzer).substr(0, 11)}}));
  EXPECT_EQ(first["settings"][2]["setting"], "network.ip");
  // A dry run delivers nothing and reports no error.
  EXPECT_EQ(first["delivered"], false);
  EXPECT_TRUE(first["error"].is_null());
  EXPECT_EQ(planned["printers"][1]["settings"].size(), 2u);
  EXPECT_NE(dry.err.find("2 printers would be configured (2 settings, "), std::string::npos)
      << dry.err;
  EXPECT_TRUE(printers[0]->Received().empty());

  // The profile path does not exist, so the run stops with 2 before sending.
  const auto run =
      RunCli({"apply", scratch.File("hosts") + "-profile", "--hosts", "-", "--json"}, hosts);
  EXPECT_EQ(run.status, 2);  // the profile file is not there
  Write(scratch.File("profile"), profile);
  const auto sent = RunCli({"apply", scratch.File("profile"), "--hosts", "-", "--json"}, hosts);
  // The second host has no printer, so one failure gives status 1.
  EXPECT_EQ(sent.status, 1);
  const auto report = Json::parse(sent.out);
  EXPECT_EQ(report["dry_run"], false);
  EXPECT_EQ(report["printers"][0]["delivered"], true);
  EXPECT_EQ(report["printers"][1]["delivered"], false);
  EXPECT_EQ(report["printers"][1]["error"]["message"],
            "tcp:127.0.83.2: connection timed out or refused");
  EXPECT_EQ(report["summary"], Json::parse(R"({"printers": 2, "delivered": 1, "failed": 1,
                                               "settings": 2})"));
  const std::string expected = report["printers"][0]["bytes"];
  // A hex string of n bytes has 3n − 1 characters, so (size + 1) / 3 recovers n; 11 characters
  // give 4 bytes.
  EXPECT_EQ(clitest::HexLine(printers[0]->WaitForBytes((expected.size() + 1) / 3)),
            expected + "\n");
}

// A per-printer value (an address) would reach every printer of the fleet: refused with where
// to put it instead, and nothing is sent.
TEST(Apply, RefusesAPerPrinterValueForAFleet) {
  testsupport::ScratchDir scratch;
  // The shared profile sets one address for both printers.
  Write(scratch.File("profile"), "receipt.buzzer = OFF\nnetwork.ip = 127.0.84.9\n");
  Write(scratch.File("hosts"), "127.0.84.1\n127.0.84.2\n");
  const auto printers = TcpPrinters({"127.0.84.1", "127.0.84.2"});
  const auto run = RunCli({"apply", scratch.File("profile"), "--hosts", scratch.File("hosts")});
  EXPECT_EQ(run.status, 2);
  // The message names the line, the setting and how many printers would share its value.
  EXPECT_NE(run.err.find("line 2: network.ip would give 2 printers the same value"),
            std::string::npos)
      << run.err;
  for (const auto& printer : printers) {
    EXPECT_TRUE(printer->Received().empty());
  }
}

// Non-UTF-8 text in a device path is escaped in the JSON, which stays valid UTF-8.
TEST(Ports, JsonIsValidUtf8WhateverTheDevicePaths) {
  testsupport::ScratchDir scratch;
  // The mapped path holds the byte 0xE9 alone, which is not valid UTF-8.
  testsupport::ScopedEnv map("PRINTER_TOOLS_PORT_MAP", "LPT1=" + scratch.File("lp\xE9"));
  const auto ports = RunCli({"ports", "--json"});
  EXPECT_EQ(ports.status, 0);
  const auto json = Json::parse(ports.out);  // throws on text that is not UTF-8
  // The byte is written as the text \xE9, whose backslash JSON doubles; the C++ literal doubles
  // both again.
  EXPECT_NE(ports.out.find("lp\\\\xE9"), std::string::npos) << ports.out;
}

}  // namespace
