#!/usr/bin/env python3
"""Update of the CNES register against the floor of isql-fb.

Generates a CNES update file of N lines (default 400,000) in the layout the
update reads (";"-separated: code; company name; trade name; CNPJ/CPF; IBGE
municipality; state; date of inclusion; "x" for 24-hour care) and the same
rows as an SQL script. Then, in the same run and on fresh copies of the CNES
template, times:

  floor   isql-fb running the script: one INSERT per row, one transaction;
  update  bench/cnes_bench: the product's update of the register from the file.

With --replace both start from a register already holding the N rows, and
the floor script first deletes them (the update replaces a full register).
Runs alternate; the best of --runs is compared. Prints both and the ratio.

  bench/cnes_bench.py --build build [--lines 400000] [--runs 3] [--replace]
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

UFS = ["AC", "AL", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
       "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"]
WORDS = ["HOSPITAL", "CLINICA", "LABORATORIO", "CENTRO", "SAUDE", "MEDICO", "SAO", "JOSE",
         "MARIA", "SANTA", "CASA", "MISERICORDIA", "ODONTOLOGIA", "IMAGEM", "DIAGNOSTICO"]


def rows(count, seed=2017):
    rng = random.Random(seed)
    for i in range(count):
        code = "%07d" % (2000000 + i)
        name = " ".join(rng.choice(WORDS) for _ in range(rng.randint(2, 6)))[:60]
        trade = " ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 4)))[:60]
        if rng.random() < 0.3:
            ident = "%011d" % rng.randrange(10**10, 10**11)
        else:
            ident = "%014d" % rng.randrange(10**12, 10**14)
        municipio = rng.randrange(1100015, 5300108)
        uf = rng.choice(UFS)
        year, month, day = rng.randint(2000, 2016), rng.randint(1, 12), rng.randint(1, 28)
        urgent = rng.random() < 0.2
        yield code, name, trade, ident, municipio, uf, (year, month, day), urgent


def cnpj_as_stored(ident):
    # Only 14-digit values or 11-digit ones that must be judged as CPF come out
    # of the generator; the floor script stores what the update would store.
    if len(ident) > 11:
        return ident
    return ident if valid_cpf(ident) else ident.zfill(14)


def valid_cpf(cpf):
    d = [int(c) for c in cpf]
    if len(set(cpf)) == 1 or cpf == "00000000191":
        return False
    r = (sum(d[i] * (10 - i) for i in range(9)) * 10) % 11 % 10
    if r != d[9]:
        return False
    r = (sum(d[i] * (11 - i) for i in range(10)) * 10) % 11 % 10
    return r == d[10]


def write_inputs(folder, count, replace):
    data = os.path.join(folder, "cnes.csv")
    script = os.path.join(folder, "floor.sql")
    with open(data, "w", encoding="cp1252", newline="") as f, \
            open(script, "w", encoding="utf-8", newline="\n") as s:
        s.write("SET NAMES UTF8;\n")
        if replace:
            s.write("DELETE FROM CNES WHERE INCLUSAO_MANUAL IS DISTINCT FROM 'S';\n")
        for code, name, trade, ident, mun, uf, (y, m, d), urgent in rows(count):
            f.write("%s;%s;%s;%s;%d;%s;%02d/%02d/%04d;%s\r\n"
                    % (code, name, trade, ident, mun, uf, d, m, y, "x" if urgent else ""))
            s.write("INSERT INTO CNES (RAZAOSOCIAL, NOMEFANTASIA, CNPJ, MUNICIPIO_ID, UF, DTINCLUSAO, "
                    "URGENCIA24H, INCLUSAO_MANUAL, CNES) VALUES ('%s', '%s', '%s', %d, '%s', "
                    "DATE '%04d-%02d-%02d', '%s', 'N', '%s');\n"
                    % (name.replace("'", "''"), trade.replace("'", "''"), cnpj_as_stored(ident), mun, uf,
                       y, m, d, "S" if urgent else "N", code))
        s.write("COMMIT;\n")
    return data, script


def isql(env, database, script=None, sql=None):
    cmd = ["isql-fb", "-q", "-ch", "UTF8", "-user", "SYSDBA", database]
    if script:
        cmd += ["-i", script]
    return subprocess.run(cmd, input=sql, env=env, capture_output=True, text=True, check=True).stdout


def count_rows(env, database):
    out = isql(env, database, sql="SELECT COUNT(*) FROM CNES;\n")
    return int(out.split()[-1])


def fresh_register(template, folder, name, env, prefill):
    path = os.path.join(folder, name)
    shutil.copyfile(template, path)
    os.chmod(path, 0o644)
    if prefill:
        isql(env, path, script=prefill)
    return path


def timed(cmd, env):
    """Wall-clock seconds, CPU seconds (user + system) and stdout of a command.
    On a busy machine the wall clock mostly measures waiting for a core; the
    CPU time is the steadier figure."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        start = time.perf_counter()
        proc = subprocess.Popen(cmd, env=env, stdout=out, stderr=err)
        _, status, usage = os.wait4(proc.pid, 0)
        elapsed = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        stdout, stderr = out.read().decode(), err.read().decode()
    if proc.returncode != 0:
        sys.exit("failed: %s\n%s%s" % (" ".join(cmd), stdout, stderr))
    return elapsed, usage.ru_utime + usage.ru_stime, stdout


def bench_setup(build_folder):
    """The register benchmark program, the empty register template and the
    environment that points the engine at the build's own folder."""
    build = os.path.abspath(build_folder)
    bench = os.path.join(build, "bin", "cnes_bench")
    template = os.path.join(build, "share", "lumo", "MERIDOV-CNES.FDB")
    engine = os.path.join(build, "bin", "firebird")
    for needed in (bench, template, os.path.join(engine, "firebird.conf")):
        if not os.path.exists(needed):
            sys.exit("missing %s: build the cnes_bench target first" % needed)
    return bench, template, dict(os.environ, FIREBIRD=engine, LUMO_FIREBIRD=engine)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="build folder (holds bin/ and share/lumo/)")
    parser.add_argument("--lines", type=int, default=400000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--replace", action="store_true", help="start from a register already full")
    args = parser.parse_args()

    bench, template, env = bench_setup(args.build)

    with tempfile.TemporaryDirectory(prefix="cnes-bench-") as folder:
        data, script = write_inputs(folder, args.lines, args.replace)
        prefill = None
        if args.replace:
            prefill = os.path.join(folder, "prefill.sql")
            with open(script, encoding="utf-8") as src, open(prefill, "w", encoding="utf-8") as dst:
                dst.writelines(line for line in src if not line.startswith("DELETE"))
        print("lines: %d  file: %.1f MB  scenario: %s" % (args.lines, os.path.getsize(data) / 1e6,
                                                          "replace a full register" if args.replace
                                                          else "fill an empty register"))
        floors, updates = [], []
        for run in range(args.runs):
            target = fresh_register(template, folder, "floor-%d.fdb" % run, env, prefill)
            wall, cpu, _ = timed(["isql-fb", "-q", "-ch", "UTF8", "-user", "SYSDBA", target, "-i", script], env)
            if count_rows(env, target) != args.lines:
                sys.exit("isql-fb left %d rows" % count_rows(env, target))
            floors.append((wall, cpu))
            os.remove(target)

            target = fresh_register(template, folder, "update-%d.fdb" % run, env, prefill)
            wall, cpu, out = timed([bench, target, data], env)
            if count_rows(env, target) != args.lines:
                sys.exit("the update left %d rows" % count_rows(env, target))
            updates.append((wall, cpu))
            os.remove(target)
            print("run %d: isql-fb %.2f s (cpu %.2f s)   update %.2f s (cpu %.2f s)"
                  % (run + 1, floors[-1][0], floors[-1][1], updates[-1][0], updates[-1][1]))
        floor_wall, update_wall = min(f[0] for f in floors), min(u[0] for u in updates)
        floor_cpu, update_cpu = min(f[1] for f in floors), min(u[1] for u in updates)
        print("best wall: isql-fb %.2f s   update %.2f s   ratio update/isql-fb %.2f"
              % (floor_wall, update_wall, update_wall / floor_wall))
        print("best cpu:  isql-fb %.2f s   update %.2f s   ratio update/isql-fb %.2f"
              % (floor_cpu, update_cpu, update_cpu / floor_cpu))


if __name__ == "__main__":
    main()
