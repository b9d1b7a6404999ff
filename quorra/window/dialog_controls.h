#pragma once

#include <array>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Ipv4AddressEdit;
enum class UiLanguage;
}  // namespace platform

namespace quorra::window {

// The controls of the window the handlers read and change, each also named by its id.
struct DialogControls {
  QLabel* title = nullptr;                          // 1000
  QComboBox* port = nullptr;                        // 1001, editable
  QComboBox* baud = nullptr;                        // 1002, editable
  QPushButton* connect = nullptr;                   // 1003
  platform::Ipv4AddressEdit* printerIp = nullptr;   // 1021
  QComboBox* boardVersion = nullptr;                // 1018
  QLabel* positionLabel = nullptr;                  // 1016
  QComboBox* position = nullptr;                    // 1017
  QComboBox* bluetoothVersion = nullptr;            // 1019
  QLineEdit* name = nullptr;                        // 1004
  QLineEdit* pin = nullptr;                         // 1005
  QComboBox* bluetoothBaud = nullptr;               // 1012
  QLineEdit* hex = nullptr;                         // 1014
  platform::Ipv4AddressEdit* ip = nullptr;          // 1022
  platform::Ipv4AddressEdit* subnetMask = nullptr;  // 1024
  platform::Ipv4AddressEdit* gateway = nullptr;     // 1023
  std::array<QLineEdit*, 6> mac{};                  // 1025 to 1030
};

// Creates every control of the window in the language's template and lays them out: the title,
// the interface group, the Bluetooth group with its explanation on the left, the network and the
// print-function groups on the right, EXIT at the bottom. Lists are filled and selected as at
// start; enabling is left to the window.
DialogControls BuildDialog(QDialog& dialog, platform::UiLanguage language);

}  // namespace quorra::window
