#pragma once

#include "TMVFWAPIServerClient.h"

// The API client every window shares, configured from the settings:
//
//   [OPTIONS]
//   APIHOST=<host of the API>       (application variable "APIHost")
//   APIPORTA=<port, default 80>     APIHTTPS=<S to call over HTTPS>
//   APIUSUARIO=<service account>    APISENHA=<its password, kept protected>
//
// plus the proxy of the options row when a working file is open, and the
// extra CA file of OPTIONS/CAEXTRA.
class Tdmdb2API
{
public:
    Tdmdb2API() = delete;

    // Made and configured on first use; lives as long as the program.
    static TMVFWAPIServerClient &GetAPIClient();
    // Server, product key and version, time-outs 5000/10000 ms, the service
    // account and the proxy. Read again on every call so that changed
    // options take effect.
    static void ConfigureAPICliente(TMVFWAPIServerClient &client);

    static constexpr int ConnectTimeout = 5000;
    static constexpr int ReadTimeout = 10000;
};
