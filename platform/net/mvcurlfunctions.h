// The libcurl entry points the downloads, URL resolution and the FTP client
// call, taken from libcurl when first needed rather than linked: libcurl
// brings its TLS, Kerberos, LDAP and SSH libraries, whose loading cost every
// program start a sixth of its time although most pages fetch nothing.
// Call them as mvcurl::curl_easy_init, after mvcurl::Load.
#pragma once

#include <curl/curl.h>

#define MV_CURL_FUNCTIONS(X)                                                                                 \
    X(curl_easy_cleanup)                                                                                     \
    X(curl_easy_escape)                                                                                      \
    X(curl_easy_getinfo)                                                                                     \
    X(curl_easy_init)                                                                                        \
    X(curl_easy_perform)                                                                                     \
    X(curl_easy_setopt)                                                                                      \
    X(curl_free)                                                                                             \
    X(curl_global_cleanup)                                                                                   \
    X(curl_global_init)                                                                                      \
    X(curl_multi_add_handle)                                                                                 \
    X(curl_multi_cleanup)                                                                                    \
    X(curl_multi_info_read)                                                                                  \
    X(curl_multi_init)                                                                                       \
    X(curl_multi_perform)                                                                                    \
    X(curl_multi_remove_handle)                                                                              \
    X(curl_url)                                                                                              \
    X(curl_url_cleanup)                                                                                      \
    X(curl_url_get)                                                                                          \
    X(curl_url_set)

namespace mvcurl {

#define MV_CURL_DECLARE(name) extern decltype(&::name) name;
MV_CURL_FUNCTIONS(MV_CURL_DECLARE)
#undef MV_CURL_DECLARE

// Loads libcurl and takes every entry point, once: false (and the pointers
// left null) when it cannot be loaded or an entry point is missing.
bool Load();

} // namespace mvcurl
