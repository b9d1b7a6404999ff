#pragma once

#include "platform/string_table.h"

namespace quorra {

// The texts of the dialog templates in English and Chinese (resources/quorra/dialog_texts.tsv),
// by the id of the resource or control they belong to. Ids from 2000 name what has no id of its
// own in the templates.
const platform::StringTable& DialogTexts();

enum TextKey : int {
  kAboutTitle = 100,
  kWindowTitle = 102,
  kInterfaceGroup = 2001,
  kPortLabel = 2002,
  kBluetoothGroup = 2003,
  kBoardVersionLabel = 2004,
  kNameLabel = 2005,
  kPinLabel = 2006,
  kBaudLabel = 2007,
  kExplainLabel = 2008,
  kFirstExplainLine = 2009,  // five lines
  kNetworkGroup = 2014,
  kIpLabel = 2015,
  kMaskLabel = 2016,
  kGatewayLabel = 2017,
  kMacLabel = 2018,
  kFunctionGroup = 2019,
  kDisconnectCaption = 2020,
  kReconnectCaption = 2021,  // the connect button after a disconnect
  kAboutMenuItem = 2022,
  kAboutText = 2023,
  kAboutOk = 2024,
  kFirstBoardVersion = 2030,  // five entries of list 1018
  // What a screen reader says for controls without a caption of their own.
  kAddressPartName = 2040,  // "IP address, part %1 of %2"
  kMacPartName = 2041,      // "MAC address, part %1 of %2"
  kHexDataName = 2042,      // the hexadecimal data edit 1014
};

inline constexpr int kExplainLineCount = 5;

}  // namespace quorra
