// The DDE command text that opens pages in the running full application:
// one "[open("<path>")]" per page, each path made absolute (the instance
// runs in a folder of its own) and quoted, a quote in it doubled.
#pragma once

#include <string>
#include <vector>

std::string OpenCommandText(const std::vector<std::string>& pages);
