#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Runs Steps in a child process under an ordinary user's id, so that folder
// and file rights hold as they do for a user (root drops to nobody; anyone
// else already is an ordinary user). Steps writes its findings, one line
// each, to the stream it gets; a first line "skip\t<reason>" means the
// rights cannot be tried here. The child only saves files: it runs no event
// loop and paints nothing.
std::vector<std::string> LinesFromOrdinaryUser(const std::function<void(std::FILE*)>& Steps);
