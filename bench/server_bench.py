#!/usr/bin/env python3
"""A working file on a Firebird server against the same file embedded.

Starts a Firebird server of its own on loopback (scripts/fbserver), prepares
two identical working files (an operator and a competence), and in the same
run times, on each, with lumo-cli:

  importar   lumo-cli importar movimento on a delimited file of N inclusion
             lines (default 50,000) into the empty competence
  validar    lumo-cli validar --json over that competence

once on the embedded file (--db /path/file.rpsd) and once through the server
(--db 127.0.0.1/PORT:/path/file.rpsd). Every run starts from fresh copies;
the rows stored are checked before a time counts. Runs alternate embedded
and server; the best of --runs is compared as wall clock (the server's own
CPU time is not in the client's, so only the wall clock compares) and the
ratio printed, aim <= 1.5x.

It also counts the network packets of one server import and of one server
validation (the loopback interface's counters, /proc/net/dev; other traffic
on the interface counts too) and prints them per row: reads and writes in
batches give well under one per row.

  bench/server_bench.py --build build [--linhas 50000] [--runs 3]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def check_digit(digits, weights):
    rest = sum(int(d) * w for d, w in zip(digits, weights)) % 11
    return "0" if rest < 2 else str(11 - rest)


def cnpj(n):
    d = "%08d0001" % n
    d += check_digit(d, [5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])
    d += check_digit(d, [6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2])
    return d


def write_lines(path, count):
    with open(path, "w", encoding="utf-8") as out:
        out.write("\r\n".join("I;;N;%s;%07d;3550308;2;CLINICA NUMERO %d LTDA;C;D;;01/02/2010;01/03/2010;T;S"
                              % (cnpj(n), n % 10000000, n) for n in range(1, count + 1)))


def loopback_packets():
    with open("/proc/net/dev") as dev:
        for line in dev:
            if line.strip().startswith("lo:"):
                fields = line.split(":", 1)[1].split()
                return int(fields[1]) + int(fields[9])
    return None


class Cli:
    def __init__(self, build, home, password):
        self.bin = os.path.join(build, "bin", "lumo-cli")
        self.env = dict(os.environ, LUMO_HOME=home, LUMO_SERVER_PASSWORD=password)

    def run(self, db, *args, check=True):
        proc = subprocess.run([self.bin, "--db", db] + list(args), env=self.env, capture_output=True, text=True)
        if check and proc.returncode != 0:
            sys.exit("failed (%d): %s\n%s" % (proc.returncode, " ".join(args), proc.stderr[-3000:]))
        return proc

    def timed(self, db, *args):
        start = time.perf_counter()
        before = os.times()
        proc = self.run(db, *args, check=False)
        after = os.times()
        wall = time.perf_counter() - start
        if proc.returncode not in (0, 1):
            sys.exit("failed (%d): %s\n%s" % (proc.returncode, " ".join(args), proc.stderr[-3000:]))
        cpu = (after.children_user - before.children_user) + (after.children_system - before.children_system)
        return wall, cpu, proc


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--linhas", type=int, default=50000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    work = tempfile.mkdtemp(prefix="lumo-server-bench-")
    server = os.path.join(work, "servidor")
    script = os.path.join(ROOT, "scripts", "fbserver")
    port = int(subprocess.run(["bash", script, "start", server], capture_output=True, text=True,
                              check=True).stdout.strip())
    try:
        with open(os.path.join(server, "sysdba.password")) as f:
            password = f.read()
        home = os.path.join(work, "home")
        os.makedirs(home)
        cli = Cli(build, home, password)
        prepared = os.path.join(work, "preparado.rpsd")
        subprocess.run([cli.bin, "criar-banco", prepared], env=cli.env, check=True, capture_output=True)
        cli.run(prepared, "operadora", "salvar", "--registro-ans", "123455", "--cnpj", "11222333000181",
                "--nome", "Operadora Bench")
        key = cli.run(prepared, "competencia", "criar", "--registro-ans", "123455", "--competencia", "2024/01",
                      "--lote", "1").stdout.strip()
        cli.run(prepared, "competencia", "selecionar", key)
        data = os.path.join(work, "movimento.csv")
        write_lines(data, args.linhas)
        print("%d lines, %.1f MB; server on 127.0.0.1:%d" % (args.linhas, os.path.getsize(data) / 1e6, port))

        best = {}
        packets = None
        read_packets = None
        for run in range(args.runs):
            for mode in ("embutido", "servidor"):
                path = os.path.join(work, "%s.rpsd" % mode)
                shutil.copyfile(prepared, path)
                db = path if mode == "embutido" else "127.0.0.1/%d:%s" % (port, path)
                lo_before = loopback_packets()
                wall, cpu, proc = cli.timed(db, "importar", "movimento", data)
                lo_after = loopback_packets()
                if proc.returncode != 0 or proc.stdout.strip() != str(args.linhas):
                    sys.exit("import stored %r, not %d:\n%s" % (proc.stdout.strip(), args.linhas, proc.stderr[-2000:]))
                if mode == "servidor" and lo_before is not None:
                    packets = lo_after - lo_before
                best.setdefault((mode, "importar"), []).append((wall, cpu))
                lo_before = loopback_packets()
                wall, cpu, proc = cli.timed(db, "validar", "--json")
                if mode == "servidor" and lo_before is not None:
                    read_packets = loopback_packets() - lo_before
                best.setdefault((mode, "validar"), []).append((wall, cpu))
                print("  run %d %-9s importar %6.2f s  validar %6.2f s" % (
                    run + 1, mode, best[(mode, "importar")][-1][0], best[(mode, "validar")][-1][0]), flush=True)
                os.remove(path)
        for measure in ("importar", "validar"):
            e = min(w for w, _ in best[("embutido", measure)])
            s = min(w for w, _ in best[("servidor", measure)])
            print("%-9s wall: embedded %6.2f s  server %6.2f s  ratio %5.2f | aim <= 1.5x" % (measure, e, s, s / e))
        if packets is not None:
            print("loopback packets of one server import: %d (%.3f per row)" % (packets, packets / args.linhas))
        if read_packets is not None:
            print("loopback packets of one server validation: %d (%.3f per row)"
                  % (read_packets, read_packets / args.linhas))
    finally:
        subprocess.run(["bash", script, "stop", server])
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
