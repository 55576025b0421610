/*
 * Defines the shared integers; a reset must repeat these initial values.
 */
#include "shell/globals.h"

#include "shell/run_record.h"

int MUSIC = 1;
int LEVELNO = 1;
int CARNO = 0;
int SNAP = 0;

void resetGlobals() {
  MUSIC = 1;
  LEVELNO = 1;
  CARNO = 0;
  SNAP = 0;
  shell::runRecord().clear();
}
