// Writes the small starting corpus of every fuzz target: one folder per target under the folder
// given on the command line, each holding a few sound inputs the target's parser accepts and a
// few it refuses, so the fuzzer starts from the shapes real input has.
//   make-fuzz-corpus DIR
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "protocol/discovery/discovery_frame.h"
#include "tests/protocol/logo/bmp_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Creates the folder and any missing parents first, then writes the bytes as a binary file named
// `name` inside it.
void Write(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Appends 8-bit text and its 0x00 separator.
void Text(Bytes& out, const std::string& text) {
  // Mirrors FuzzInput::Text, so a text holding a 0x00 byte would be read back as two texts.
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// Appends UTF-16 text (low byte first) and its 0x0000 separator.
void Text16(Bytes& out, const std::u16string& text) {
  for (const char16_t c : text) {
    out.push_back(static_cast<std::uint8_t>(c & 0xFF));
    out.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  out.push_back(0);
  out.push_back(0);
}

// Nine files, bmp0 to bmp8, one for each pairing of bit count (1, 8, 24) with info header size
// (40, 108, 124), then one tall, narrow 1-bit file.
void BmpFiles(const fs::path& folder) {
  int n = 0;
  for (const int bits : {1, 8, 24}) {
    for (const std::uint32_t header : {40u, 108u, 124u}) {
      testsupport::BmpFile bmp;
      // Each bit count gets its own width: 14, 21 and 37 pixels.
      bmp.width = 13 + bits;
      bmp.height = 11;
      bmp.bitCount = bits;
      bmp.infoHeaderSize = header;
      // 24-bit pixels mix x and y into all 24 colour bits; 1-bit pixels alternate 0 and 1 in a
      // checkerboard; 8-bit pixels cycle through indices 0 to 6.
      bmp.pixel = [bits](int x, int y) {
        return static_cast<std::uint32_t>(bits == 24 ? (x * 0x123456 + y * 0x654321) & 0xFFFFFF
                                                     : (x + y) % (bits == 1 ? 2 : 7));
      };
      // Only bmp5, the 8-bit file with the 124-byte header, gets these two fields; its seven
      // colours cover the indices 0 to 6 its pixels use.
      if (bits == 8 && header == 124) {
        bmp.clrUsed = 7;
        bmp.gapAfterPalette = 6;
      }
      Write(folder, "bmp" + std::to_string(n++), testsupport::EncodeBmp(bmp));
    }
  }
  // 8 by 200 at one bit per pixel, with no pixel function set.
  testsupport::BmpFile tall;
  tall.width = 8;
  tall.height = 200;
  tall.bitCount = 1;
  Write(folder, "bmp-tall", testsupport::EncodeBmp(tall));
}

}  // namespace

int main(int argc, char** argv) {
  // Exits with code 2 unless exactly one folder is given.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-fuzz-corpus DIR\n");
    return 2;
  }
  const fs::path root = argv[1];
  BmpFiles(root / "bmp_raster_fuzz");

  // Each row becomes an 8-bit id text followed by a UTF-16 box text, the order receipt_texts_fuzz
  // reads them; the rows mix sound inputs with ones a parser refuses, such as "1B 4G".
  const struct {
    const char* id;
    std::u16string box;
  } receipt[] = {{"5011", u"1B 40 0A"},
                 {"50 11", u"1b40\r\n0a"},
                 {"0x04 0x16", u"1B 4G"},
                 {"zz", u"\u4E2D\u6587"},
                 {"", u"1 B"}};
  // The files are named text0 to text4, one per row.
  int n = 0;
  for (const auto& row : receipt) {
    Bytes input;
    Text(input, row.id);
    Text16(input, row.box);
    Write(root / "receipt_texts_fuzz", "text" + std::to_string(n++), input);
  }

  // A unit byte (0 for millimetres, 1 for inches, as label_texts_fuzz reads it by parity), then
  // width, height and model as UTF-16 texts; "-3", "1e9" and "99999999999" are there to be
  // refused.
  const struct {
    std::uint8_t unit;
    std::u16string width, height, model;
  } label[] = {{0, u"100", u"150", u"PKM4x10TB"},
               {1, u"3.94", u"5.91", u"\u578B\u53F7"},
               {0, u"-3", u"1e9", u""},
               {1, u".5", u"99999999999", u"A"}};
  n = 0;
  for (const auto& row : label) {
    // The unit is the first byte of the input.
    Bytes input{row.unit};
    Text16(input, row.width);
    Text16(input, row.height);
    Text16(input, row.model);
    Write(root / "label_texts_fuzz", "text" + std::to_string(n++), input);
  }

  // The first row is a well-formed MAC; the second has an empty part, a non-hex digit, a
  // three-digit part and single digits.
  const std::u16string macs[][6] = {{u"00", u"1A", u"2B", u"3C", u"4D", u"5E"},
                                    {u"", u"G1", u"123", u"ff", u"0", u"1"}};
  n = 0;
  for (const auto& mac : macs) {
    // Laid out for wireless_texts_fuzz: a Name choice (0), address kind 1, then choice and value
    // pairs; a choice of 1 keeps its value, so the first fields read 192, 168, 1, 100.
    Bytes input{0, 1, 1, 192, 1, 168, 1, 1, 1, 100};
    for (int i = 0; i < 12; ++i) {
      // Choices cycle 1, 2, 3, and a choice of 3 doubles the value: i = 2 gives choice 3 and value
      // 20, so the field becomes 40.
      input.push_back(static_cast<std::uint8_t>(1 + i % 3));
      input.push_back(static_cast<std::uint8_t>(10 * i));
    }
    for (const std::u16string& part : mac) {
      Text16(input, part);
    }
    Text16(input, u"Printer\u84DD\u7259");
    Text16(input, u"12345678");
    // The last 8-bit text serves every combo argument: a baud rate in the first file, a mode word
    // in the second.
    Text(input, n == 0 ? "115200" : "STA");
    Write(root / "wireless_texts_fuzz", "text" + std::to_string(n++), input);
  }

  // Each stream is fed to the virtual printer's decoder as one piece; the second is the text "SIZE
  // 100 mm,150 mm " ending in CR LF.
  const Bytes streams[] = {
      {0x1B, 0x4E, 0x03, 0x01, 0x1F, 0x1B, 0x16, 0x01, 0x11, 0x50},
      {'S', 'I', 'Z', 'E', ' ', '1', '0', '0', ' ',  'm', 'm',
       ',', '1', '5', '0', ' ', 'm', 'm', ' ', '\r', '\n'},
      {0x1C, 0x71, 0x01, 0x01, 0x00, 0x01, 0x00, 0xFF, 0x00, 0x1C, 0x70, 0x01, 0x00},
      {0x1F, 0x1B, 0xFD, 0x05, 0x04, 'A', 'T', '+', 'Z', 0x1F, 0x1B, 0x1F, 0xFB, 0x01},
  };
  n = 0;
  for (const Bytes& stream : streams) {
    // printer_decoder_fuzz takes a piece length of the first byte plus one, so size - 1 makes the
    // piece cover the whole stream: a 10-byte stream gets prefix 9.
    Bytes input{static_cast<std::uint8_t>(stream.size() - 1)};
    input.insert(input.end(), stream.begin(), stream.end());
    Write(root / "printer_decoder_fuzz", "stream" + std::to_string(n++), input);
  }
  // A set dialog's texts, then a search reply and a set reply as the virtual printer sends them.
  Bytes discovery;
  // Six UTF-16 texts, one per field of the set dialog, ahead of the frames.
  for (const std::u16string& text :
       {std::u16string(u"305419896"), std::u16string(u"192.168.1.100"),
        std::u16string(u"255.255.255.0"), std::u16string(u"192.168.1.1"),
        std::u16string(u"00.1A.2B.3C.4D.5E"), std::u16string(u"60417395")}) {
    Text16(discovery, text);
  }
  protocol::discovery::DeviceRecord record;
  const std::uint8_t fields[] = {0x78, 0x56, 0x34, 0x12, 0x00, 0x1A, 0x2B, 0x3C,
                                 0x4D, 0x5E, 0x00, 0x00, 100,  1,    168,  192,
                                 0,    255,  255,  255,  1,    1,    168,  192};
  // The 24 bytes fill the record after its first 8, and that tail is the body of both replies
  // below.
  std::copy(std::begin(fields), std::end(fields), record.bytes.begin() + 8);
  const Bytes search = protocol::discovery::SearchRequest();
  const Bytes reply =
      protocol::discovery::WriteFrame(0x12345678, 0x03, 8, 24, std::span(record.bytes).subspan(8));
  const Bytes setReply =
      protocol::discovery::WriteFrame(0x12345678, 0x10, 8, 24, std::span(record.bytes).subspan(8));
  // A one-byte body, unlike the 24-byte bodies of the two replies.
  const Bytes refusal = protocol::discovery::WriteFrame(0x12345678, 0x90, 8, 1, Bytes{0x81});
  int chosen = 0;
  for (const Bytes* frame : {&search, &reply, &setReply, &refusal}) {
    // Each frame is preceded by a byte whose low bits hold its size; chosen++ > 1 holds only for
    // the third and fourth frames, which also get 0x40.
    discovery.push_back(static_cast<std::uint8_t>((chosen++ > 1 ? 0x40 : 0) | frame->size()));
    discovery.insert(discovery.end(), frame->begin(), frame->end());
  }
  Write(root / "discovery_fuzz", "texts-and-replies", discovery);

  // Quorra: board, position and version texts, the Bluetooth text's kind and code page, an
  // address, a function button, six MAC texts, a name or hex text, a list text, then an answer.
  const std::u16string quorraTexts[] = {u"Printer", u"1B 40 0A", u"\u84DD\u7259"};
  n = 0;
  for (const std::u16string& text : quorraTexts) {
    // The first byte is the board number; quorra_texts_fuzz takes it modulo kBoardVersionCount +
    // 1.
    Bytes input{static_cast<std::uint8_t>(n)};
    Text(input, n == 1 ? "BT Postion2" : "BT Postion1");
    Text(input, n == 0 ? "BT2.0" : "BT4.0");
    // Text kind and code page both follow n's parity, and 3 picks button 1036 + 3.
    input.insert(input.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n), 3});
    input.insert(input.end(), {1, 192, 1, 168, 1, 1, 1, 100, static_cast<std::uint8_t>(n + 1)});
    for (const std::u16string& part : {u"02", u"03", u"4", u"0A", u"FDE", u""}) {
      Text16(input, part);
    }
    Text16(input, text);
    Text(input, n == 2 ? "Font_2" : "115200");
    // Whatever follows the list text is read whole by Rest as the network printer's answer.
    input.insert(input.end(), {192, 168, 1, 100, 255, 255, 255, 0, 192, 168, 1, 1, 2, 3, 4});
    Write(root / "quorra_texts_fuzz", "text" + std::to_string(n++), input);
  }
  // Olvast's logo: a format choice (with the paper and a broken pixel count in its top bits),
  // the width and height, the failing piece and its result, then the bytes that fill the image.
  const struct {
    std::uint8_t choice;
    int width, height;
    std::uint8_t failingPiece, result;
    Bytes fill;
  } logos[] = {
      {0, 16, 16, 0xFF, 0, {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {2, 20, 20, 0xFF, 0, {1, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 1, 1, 0, 2}},
      {0x43, 576, 100, 2, 1, {0x55, 0xAA, 0x0F}},
      {0x45, 576, 600, 0xFF, 0, {0x80, 0x80, 0x80, 0x81, 0x81, 0x81, 0xFF, 0x00, 0x00}},
      {4, 1, 1, 0, 0, {0x7F}},
      {0x81, 9, 7, 0xFF, 0, {0x10, 0x20, 0x30, 0x40}},
  };
  n = 0;
  for (const auto& logo : logos) {
    // Width and height each go out as two bytes, low byte first: 576 becomes 0x40, 0x02; the
    // remaining fill bytes follow as the image data.
    Bytes input{logo.choice,
                static_cast<std::uint8_t>(logo.width & 0xFF),
                static_cast<std::uint8_t>(logo.width >> 8),
                static_cast<std::uint8_t>(logo.height & 0xFF),
                static_cast<std::uint8_t>(logo.height >> 8),
                logo.failingPiece,
                logo.result};
    input.insert(input.end(), logo.fill.begin(), logo.fill.end());
    Write(root / "olvast_logo_fuzz", "picture" + std::to_string(n++), input);
  }
  // The command-line tool's profile (text or JSON), a 0x00, then a hosts file.
  const char* const cliInputs[] = {
      "# shop\nreceipt.buzzer = off  # quiet\nbluetooth.name = \"Till #4\"\n",
      ("[{\"setting\": \"label.density\", \"value\": 8},\n {\"setting\": \"network.ip\", "
       "\"value\": \"127.0.0.9\"}]"),
      "receipt.print-mode = Chinese\nnetwork.gateway = 127.0.0.1",
  };
  const char* const hostsFiles[] = {
      "127.0.0.150 network.ip=127.0.0.160 network.mac=02:00:00:00:01:60\nCOM3\nusb\n",
      "tcp:127.0.0.151:9101\n# comment\n127.0.0.152\n",
      "127.0.0.153\n",
  };
  // The files are named inputs0 to inputs2.
  n = 0;
  for (const char* profile : cliInputs) {
    Bytes input(profile, profile + std::strlen(profile));
    input.push_back(0);
    // Pairs profile n with hosts file n, separated by the 0x00 pushed above; both arrays hold
    // three entries.
    input.insert(input.end(), hostsFiles[n], hostsFiles[n] + std::strlen(hostsFiles[n]));
    Write(root / "cli_inputs_fuzz", "inputs" + std::to_string(n++), input);
  }
  std::printf("corpus written to %s\n", root.c_str());
  return 0;
}
