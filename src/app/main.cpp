#include <SDL_main.h>  // on Android, SDL's activity starts the game through this main, renamed SDL_main

#include "app/AppMain.h"

int main(int argc, char** argv) {
  return app::AppMain::Run(argc, argv);
}
