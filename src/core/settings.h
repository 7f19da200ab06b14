#pragma once

#include <string>

namespace vexlo {

// The program-wide settings that travel through the configuration file.
struct Settings {
  int device_id = 0;        // line 21
  int edit_mode = 0;        // line 27: 0 Sound, 1 Multi
  int global_channel = 0;   // line 26
  int midi_in_port = 0;     // line 3
  int line4_value = 0;      // line 4: read and written back, not used
  int midi_out_port = 0;    // line 5
  int window_top = 0;       // lines 6..9, twips; 0 = keep the designed value
  int window_left = 0;
  int window_width = 0;
  int window_height = 0;
  // The joystick window's controllers, positions in its controller list:
  // the left one follows vertical moves, the right one horizontal moves.
  // A fresh pad plays the modulation wheel (1) up and down and breath (2)
  // across: both are fixed modulation sources of the instrument, so a drag
  // shapes the sound at once instead of sending bank selects.
  int joystick_left_controller = 1;   // line 22
  int joystick_right_controller = 2;  // line 23
  int mouse_piano_velocity = 100; // line 24
  int joystick_auto_reset = 0;    // line 25
  int keyboard_in_port = 0;       // line 28
  int keyboard_remap_active = 0;  // line 29
  int instrument_settings_state = 0;  // line 30
  int transmit_channel = 0;       // line 31
  int controller_number = 0;      // line 32
  std::string export_path_1;      // line 33
  std::string export_path_2;      // line 34
  // Transfers to the instrument are fetched back and compared.
  int verify_transfers = 0;       // line 35
  // What the program sees (received, loaded, bred, put in Phantom banks)
  // goes into the sound library.
  int record_library = 1;         // line 36
};

}  // namespace vexlo
