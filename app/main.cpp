/*
 * Passes the arguments after the program name to app::runGame.
 */
#include <string>
#include <vector>

#include "app/Run.h"

int main(int argc, char** argv) { return app::runGame(std::vector<std::string>(argv + 1, argv + argc)); }
