#pragma once

namespace CLI { class App; }

// `rotsoil watch`: the game window on a computer-against-computer match, with a camera the
// spectator pans with the arrow keys or WASD.
class WatchCommand
{
public:
    // Adds the subcommand; its callback stores the exit status in `status`.
    static void Register(CLI::App& app, int& status);
};
