#!/usr/bin/env python3
"""The filing path and the imports against the floor of isql-fb.

On the synthetic operator of operadora_gen.py (a working file with N
movements, default 50,000, and a CNES register of 400,000 rows), times in the
same run, each against an isql-fb floor:

  validar      lumo-cli validar --json over competence 1, with the register
               in LUMO_HOME;  floor: isql-fb reading the competence, its
               movements, their plan links and plans from the working file,
               and from the register the rows of the movements' CNES codes
               and, for the CNPJ cross-check, of each chunk's CNPJs (IN
               lists of 500, the CNPJs through the register's index).
  gerar        lumo-cli gerar --pasta DIR --sem-validar;  floor: isql-fb
               reading what the four files hold (movements with their
               state, plan links with the plans, payment numbers, operator
               and competence). Also the peak RSS of gerar and of validar
               on working files of 10,000 and N movements (--rss).
  importar-rps lumo-cli importar movimento --continuar on the four RPS files written by
               gerar from the competence without the movements that break
               the field rules (an import stores nothing when one block
               fails), into the empty competence 2;  floor: isql-fb
               inserting the same movements and links in one transaction.
  importar-csv lumo-cli importar movimento --continuar on a delimited file of 100,000
               lines (--linhas-csv) into competence 2;  floor: isql-fb
               inserting the same movements and links in one transaction.
  propor-movimentos
               lumo-cli propor-movimentos on a network file of --prestadores
               providers (5% renamed, 2% gone, 2% new, 2% with one more plan)
               against a register of as many, next to lumo-cli importar
               prestadores --continuar of the same file into the same
               register: the proposal is timed against the import, not
               against isql-fb (aim: at most 3 times the import).
  importar-prestadores
               lumo-cli importar prestadores on a file of 100,000 providers
               (--prestadores) with three plan links each, into a working
               file holding the operator and its plans;  floor: isql-fb
               inserting the same providers and links in one transaction.

Every product run starts from a fresh copy of the file it changes, and its
result is checked (rows stored, files written) before its time counts. Runs
alternate floor and product; the best of --runs is compared, as wall clock
and as CPU time (user + system of the process), and the ratio printed. On a
busy machine the CPU time is the steadier figure; the wall clock also holds
the waits for the disk, which is where a working file with forced writes
spends the time of every transaction it commits.

An import whose command the lumo-cli of the build does not have yet is
reported as skipped, with its floor still measured.

  bench/filing_bench.py --build build-valid [--movimentos 50000] [--cnes 400000] [--runs 3]
                        [--medidas validar,gerar,importar-rps,importar-csv,importar-prestadores]
                        [--rss 10000,50000] [--linhas-csv 100000] [--prestadores 100000]
                        [--comparar-cli OTHER/lumo-cli]

With --comparar-cli, gerar is also timed with another build's lumo-cli on a
copy of the same file, alternating with this build's: the ratio says what
this build's generation costs against that one (the filing record, for
instance, against a build without it).
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import operadora_gen as gen  # noqa: E402

MEDIDAS = ["validar", "gerar", "importar-rps", "importar-csv", "importar-prestadores", "propor-movimentos"]
ALVOS = {"validar": 2.0, "gerar": 1.2, "importar-rps": 3.0, "importar-csv": 1.2, "importar-prestadores": 2.0,
         "propor-movimentos": 3.0, "gerar-comparado": 1.1}


class Run:
    def __init__(self, wall, cpu, rss_kb):
        self.wall, self.cpu, self.rss_kb = wall, cpu, rss_kb


def timed(cmd, env, ok_codes=(0,), stdout_path=os.devnull):
    """Wall clock, CPU (user + system) and peak RSS of one command.

    The peak RSS is taken by /usr/bin/time: the ru_maxrss that wait4 gives
    for a child of this script also counts the moment between fork and exec,
    when the child is still a copy of this (large) Python process."""
    with open(stdout_path, "wb") as out, tempfile.TemporaryFile() as err, \
            tempfile.NamedTemporaryFile(mode="r") as rss:
        wrapped = ["/usr/bin/time", "-f", "%M", "-o", rss.name] + cmd if os.path.exists("/usr/bin/time") else cmd
        start = time.perf_counter()
        proc = subprocess.Popen(wrapped, env=env, stdout=out, stderr=err)
        _, status, usage = os.wait4(proc.pid, 0)
        elapsed = time.perf_counter() - start
        code = os.waitstatus_to_exitcode(status)
        err.seek(0)
        stderr = err.read().decode(errors="replace")
        peak = rss.read().split()
    if code not in ok_codes:
        sys.exit("failed (%d): %s\n%s" % (code, " ".join(cmd), stderr[-4000:]))
    rss_kb = int(peak[-1]) if peak and peak[-1].isdigit() else usage.ru_maxrss
    return Run(elapsed, usage.ru_utime + usage.ru_stime, rss_kb), stderr


def add(a, b):
    return Run(a.wall + b.wall, a.cpu + b.cpu, max(a.rss_kb, b.rss_kb))


class Result:
    def __init__(self, name):
        self.name, self.floors, self.products, self.note = name, [], [], None
        self.tool = "lumo-cli"
        self.floor_tool = "isql-fb"

    def show_run(self, index):
        f = self.floors[index] if index < len(self.floors) else None
        p = self.products[index] if index < len(self.products) else None
        print("  run %d: %s %s   %s %s" % (index + 1, self.floor_tool, fmt(f), self.tool, fmt(p)), flush=True)

    def summary(self):
        if not self.floors:
            return
        fw, fc = min(r.wall for r in self.floors), min(r.cpu for r in self.floors)
        if not self.products:
            print("%-21s floor wall %.2f s cpu %.2f s; product not measured: %s" % (self.name, fw, fc, self.note))
            return
        pw, pc = min(r.wall for r in self.products), min(r.cpu for r in self.products)
        print("%-21s wall: %s %7.2f s  product %7.2f s  ratio %6.2f | cpu: %s %7.2f s  product %7.2f s"
              "  ratio %6.2f | aim <= %.2fx%s"
              % (self.name, self.floor_tool, fw, pw, pw / fw, self.floor_tool, fc, pc, pc / fc, ALVOS[self.name],
                 "" if self.tool == "lumo-cli" else "  (by %s)" % self.tool))


def fmt(run):
    if run is None:
        return "-"
    return "%.2f s (cpu %.2f s, rss %d MB)" % (run.wall, run.cpu, run.rss_kb // 1024)


def isql_cmd(database, script, output=os.devnull):
    return ["isql-fb", "-q", "-bail", "-ch", "UTF8", "-user", "SYSDBA", database, "-i", script, "-o", output]


def copy(src, folder, name):
    path = os.path.join(folder, name)
    shutil.copyfile(src, path)
    os.chmod(path, 0o644)
    return path


def has_command(build, *words):
    usage = build.lumo("ajuda", check=False).stdout
    return any(line.strip().startswith(" ".join(words) + " ") for line in usage.splitlines())


def movement_importer(build):
    """How to run the movement import, keeping what the competence holds (the four RPS files go
    one after the other): lumo-cli when it has the command, else the bench driver
    over the same import engines (bench/movimento_import_bench.cpp). Returns (label, function
    giving the command lines for a working file, a competence and the files) or None."""
    if has_command(build, "importar", "movimento"):
        return "lumo-cli", lambda db, comp, files: [[build.cli, "--db", db, "--competencia", str(comp), "importar",
                                                     "movimento", f, "--continuar"] for f in files]
    driver = os.path.join(build.folder, "bin", "movimento_import_bench")
    if os.path.exists(driver):
        return "movimento_import_bench", lambda db, comp, files: [[driver, db, str(comp)] + list(files)]
    return None


# --- floors ----------------------------------------------------------------

VALIDAR_SQL = """SELECT * FROM OPERADORACOMPETENCIA WHERE OPERADORACOMPETENCIA_ID = 1;
SELECT * FROM MOVIMENTO WHERE OPERADORACOMPETENCIA_ID = 1 ORDER BY MOVIMENTO_ID;
SELECT v.MOVIMENTO_ID, v.PLANO_ID FROM MOVIMENTOVINCULO v JOIN MOVIMENTO m ON m.MOVIMENTO_ID = v.MOVIMENTO_ID
 WHERE m.OPERADORACOMPETENCIA_ID = 1 ORDER BY v.MOVIMENTO_ID, v.MOVIMENTOVINCULO_ID;
SELECT * FROM PLANO WHERE PLANO_ID IN (SELECT v.PLANO_ID FROM MOVIMENTOVINCULO v JOIN MOVIMENTO m
 ON m.MOVIMENTO_ID = v.MOVIMENTO_ID WHERE m.OPERADORACOMPETENCIA_ID = 1);
"""


def validation_floor_scripts(folder, movements):
    work = os.path.join(folder, "floor-validar.sql")
    with open(work, "w", encoding="utf-8") as s:
        s.write(VALIDAR_SQL)
    codes = sorted({m["CNES"] for m in movements if m["CNES"]})
    register = os.path.join(folder, "floor-validar-cnes.sql")
    with open(register, "w", encoding="utf-8") as s:
        for start in range(0, len(codes), 500):
            s.write("SELECT CNES, CNPJ, MUNICIPIO_ID FROM CNES WHERE CNES IN (%s);\n"
                    % ", ".join("'%s'" % c for c in codes[start:start + 500]))
        # The CNPJ cross-check: the CNPJs of each chunk of 500 movements (in
        # the order the product reads them), looked up through the register's
        # CNPJ index.
        ordered = sorted(movements, key=lambda m: (m["TIPOMOVIMENTO_ID"], m["MOVIMENTO_ID"]))
        for start in range(0, len(ordered), 500):
            cnpjs = sorted({m["CNPJCPF"] for m in ordered[start:start + 500]
                            if len(m["CNPJCPF"]) == 14 and m["CNES"] and m["MUNICIPIO_ID"]})
            if cnpjs:
                s.write("SELECT CNES, CNPJ, MUNICIPIO_ID FROM CNES WHERE CNPJ IN (%s);\n"
                        % ", ".join("'%s'" % c for c in cnpjs))
    return work, register


def generation_floor_script(folder):
    path = os.path.join(folder, "floor-gerar.sql")
    with open(path, "w", encoding="utf-8") as s:
        s.write("SELECT OPERADORA_ID, CNPJ FROM OPERADORA WHERE OPERADORA_ID = '%s';\n" % gen.OPERADORA_ID)
        s.write("SELECT ISENCAOONUSINCLUSAO, ISENCAOONUSALTERACAO, ISENCAOONUSVINCULACAO FROM OPERADORACOMPETENCIA "
                "WHERE OPERADORACOMPETENCIA_ID = 1;\n")
        for kind in gen.KINDS:
            s.write("SELECT COALESCE(NOSSONUMERO, '') AS NOSSONUMERO, MIN(MOVIMENTO_ID) FROM MOVIMENTO "
                    "WHERE OPERADORACOMPETENCIA_ID = 1 AND TIPOMOVIMENTO_ID = '%s' "
                    "GROUP BY COALESCE(NOSSONUMERO, '') ORDER BY 2;\n" % kind)
            s.write("SELECT m.MOVIMENTO_ID, m.CLASSIFICACAO_ID, m.CNPJCPF, m.CNES, m.MUNICIPIO_ID, u.UF, "
                    "m.RAZAOSOCIAL, m.RELACAOOPERADORA_ID, m.TIPOCONTRATUALIZACAO_ID, m.REGISTROANSINTERMEDIARIA, "
                    "m.DTCONTRATUALIZACAO, m.DTINICIOPRESTSERVICO, m.DISPSERVICO_ID, m.URGENCIAEMERGENCIA, "
                    "m.ALTERACHAVEATUAL, m.CNPJCPFATUAL, m.CNESATUAL, m.MUNICIPIO_IDATUAL FROM MOVIMENTO m "
                    "LEFT JOIN MUNICIPIO mu ON mu.MUNICIPIO_ID = m.MUNICIPIO_ID LEFT JOIN UF u ON u.UF_ID = mu.UF_ID "
                    "WHERE m.OPERADORACOMPETENCIA_ID = 1 AND m.TIPOMOVIMENTO_ID = '%s' ORDER BY m.MOVIMENTO_ID;\n"
                    % kind)
            s.write("SELECT mv.MOVIMENTO_ID, p.TIPOPLANO_ID, p.CODIGOPLANO FROM MOVIMENTOVINCULO mv "
                    "JOIN MOVIMENTO m ON m.MOVIMENTO_ID = mv.MOVIMENTO_ID LEFT JOIN PLANO p ON p.PLANO_ID = mv.PLANO_ID "
                    "WHERE m.OPERADORACOMPETENCIA_ID = 1 AND m.TIPOMOVIMENTO_ID = '%s' "
                    "ORDER BY mv.MOVIMENTO_ID, p.TIPOPLANO_ID, mv.MOVIMENTOVINCULO_ID;\n" % kind)
    return path


def movement_insert_script(path, movements, competencia_id):
    """The movements and links as an import stores them, in one transaction."""
    ids = gen.plano_ids()
    with open(path, "w", encoding="utf-8", newline="\n") as s:
        s.write("SET NAMES UTF8;\n")
        for m in movements:
            gen.movement_sql(s, m, competencia_id, ids)
        s.write("COMMIT;\n")
    return path


def provider_insert_script(path, providers):
    ids = gen.plano_ids()
    with open(path, "w", encoding="utf-8", newline="\n") as s:
        s.write("SET NAMES UTF8;\n")
        for p in providers:
            gen.provider_sql(s, p, p["planos"], ids)
        s.write("COMMIT;\n")
    return path


# --- checks ----------------------------------------------------------------

def count_competence(build, database, competencia_id):
    movements = build.scalar(database, "SELECT COUNT(*) FROM MOVIMENTO WHERE OPERADORACOMPETENCIA_ID = %d;"
                             % competencia_id)
    links = build.scalar(database, "SELECT COUNT(*) FROM MOVIMENTOVINCULO v JOIN MOVIMENTO m ON m.MOVIMENTO_ID = "
                                   "v.MOVIMENTO_ID WHERE m.OPERADORACOMPETENCIA_ID = %d;" % competencia_id)
    return movements, links


def expect(what, got, wanted):
    if got != wanted:
        sys.exit("%s: got %s, expected %s" % (what, got, wanted))


# --- measures --------------------------------------------------------------

def measure_validar(build, home, database, movements, runs, folder):
    result = Result("validar")
    work, register = validation_floor_scripts(folder, movements)
    cnes_file = os.path.join(home, "MERIDOV-CNES.FDB")
    env = dict(build.env, LUMO_HOME=home)
    report = os.path.join(folder, "validar.json")
    database = copy(database, folder, "validar.rpsd")
    for run in range(runs):
        a, _ = timed(isql_cmd(database, work), build.env)
        b, _ = timed(isql_cmd(cnes_file, register), build.env)
        result.floors.append(add(a, b))
        product, err = timed([build.cli, "--db", database, "--competencia", "1", "validar", "--json"], env,
                             ok_codes=(0, 1), stdout_path=report)
        if "Erros:" not in err or os.path.getsize(report) == 0:
            sys.exit("validar gave no report:\n" + err[-2000:])
        if "não pôde ser aberto" in err:
            sys.exit("validar ran without the CNES register:\n" + err[-2000:])
        result.products.append(product)
        result.show_run(run)
    print("  validar: " + err.strip().splitlines()[-1])
    return result


def run_gerar(build, home, database, folder, tag):
    out = os.path.join(folder, "rps-" + tag)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    run, _ = timed([build.cli, "--db", database, "--competencia", "1", "gerar", "--pasta", out, "--sem-validar"],
                   dict(build.env, LUMO_HOME=home))
    files = sorted(os.listdir(out))
    if len(files) != 4:
        sys.exit("gerar wrote %s" % files)
    return run, [os.path.join(out, f) for f in files]


def measure_gerar(build, home, database, runs, folder):
    result = Result("gerar")
    script = generation_floor_script(folder)
    for run in range(runs):
        result.floors.append(timed(isql_cmd(database, script), build.env)[0])
        product, files = run_gerar(build, home, copy(database, folder, "gerar.rpsd"), folder, "gerar")
        result.products.append(product)
        result.show_run(run)
    print("  files: %s" % ", ".join("%s %.1f MB" % (os.path.splitext(f)[1], os.path.getsize(f) / 1e6)
                                   for f in files))
    return result


def measure_gerar_comparado(build, other_cli, home, database, runs, folder):
    """This build's gerar against another build's on copies of the same file."""
    result = Result("gerar-comparado")
    result.floor_tool = "other"
    env = dict(build.env, LUMO_HOME=home)
    for run in range(runs):
        for cli, runs_of in ((other_cli, result.floors), (build.cli, result.products)):
            out = os.path.join(folder, "rps-comparado")
            shutil.rmtree(out, ignore_errors=True)
            os.makedirs(out)
            target = copy(database, folder, "comparado.rpsd")
            runs_of.append(timed([cli, "--db", target, "--competencia", "1", "gerar", "--pasta", out,
                                  "--sem-validar"], env)[0])
            expect("files written by %s" % cli, len(os.listdir(out)), 4)
        result.show_run(run)
    return result


def network_of(providers, extra):
    """The operator's network a month later: renamed, gone, new and newly linked providers."""
    rng = gen.random.Random(gen.SEED + 29)
    network = []
    for p in providers:
        draw = rng.random()
        if draw < 0.02:
            continue  # gone
        q = dict(p)
        if draw < 0.07:
            q["RAZAOSOCIAL"] = " ".join((p["RAZAOSOCIAL"][:50] + " NOVA").split())
        elif draw < 0.09:
            free = [k for k in range(len(gen.PLANOS)) if k not in p["planos"]]
            if free:
                q["planos"] = p["planos"] + [free[0]]
        network.append(q)
    return network + extra


def measure_propor_movimentos(build, home, count, links, cnes_rows, munis, runs, folder):
    result = Result("propor-movimentos")
    result.floor_tool = "import"
    empty_db, _ = gen.make_working_file(build, 0, cnes_rows, munis)
    everyone = gen.make_providers(count + count // 50, munis, links)
    register, extra = everyone[:count], everyone[count:]
    register_file = os.path.join(folder, "cadastro.csv")
    gen.write_provider_file(register_file, register)
    network_file = os.path.join(folder, "rede.csv")
    network = network_of(register, extra)
    gen.write_provider_file(network_file, network)
    env = dict(build.env, LUMO_HOME=home)
    registered = copy(empty_db, folder, "cadastro.rpsd")
    timed([build.cli, "--db", registered, "--competencia", "1", "importar", "prestadores", register_file], env)
    expect("registered providers", build.scalar(registered, "SELECT COUNT(*) FROM PRESTADOR;"), count)
    proposal = os.path.join(folder, "proposta.txt")
    for run in range(runs):
        target = copy(registered, folder, "importar.rpsd")
        result.floors.append(timed([build.cli, "--db", target, "--competencia", "1", "importar", "prestadores",
                                    "--continuar", network_file], env)[0])
        target = copy(registered, folder, "propor.rpsd")
        result.products.append(timed([build.cli, "--db", target, "--competencia", "1", "propor-movimentos",
                                      network_file], env, stdout_path=proposal)[0])
        with open(proposal, encoding="utf-8") as f:
            kinds = [line.split("\t", 1)[0] for line in f if line.strip()]
        expect("proposed exclusions", kinds.count("E"), count - (len(network) - len(extra)))
        expect("proposed inclusions", kinds.count("I"), len(extra))
        result.show_run(run)
    print("  register %d providers; network %d providers; proposal %s" %
          (count, len(network), {k: kinds.count(k) for k in "IAEV"}))
    return result


def run_validar(build, home, database, folder):
    report = os.path.join(folder, "validar-rss.json")
    run, err = timed([build.cli, "--db", database, "--competencia", "1", "validar", "--json"],
                     dict(build.env, LUMO_HOME=home), ok_codes=(0, 1), stdout_path=report)
    if "Erros:" not in err or os.path.getsize(report) == 0:
        sys.exit("validar gave no report:\n" + err[-2000:])
    return run


def measure_rss(build, home, sizes, cnes_rows, munis, folder):
    print("peak RSS of gerar and validar by number of movements:")
    for size in sizes:
        database, movements = gen.make_working_file(build, size, cnes_rows, munis)
        run, files = run_gerar(build, home, copy(database, folder, "rss.rpsd"), folder, "rss")
        print("  gerar   %6d movements: %.2f s, peak RSS %d MB, files %.1f MB"
              % (size, run.wall, run.rss_kb // 1024, sum(os.path.getsize(f) for f in files) / 1e6), flush=True)
        run = run_validar(build, home, copy(database, folder, "rss.rpsd"), folder)
        print("  validar %6d movements: %.2f s, peak RSS %d MB" % (size, run.wall, run.rss_kb // 1024), flush=True)


def field_faults(movements):
    """Movements the field rules refuse (wrong check digit): an import of their file would fail."""
    return [m for m in movements if m["CNPJCPF"] and not gen.valid_identifier(m["CNPJCPF"])]


def measure_importar_rps(build, home, database, movements, runs, folder):
    result = Result("importar-rps")
    faulty = field_faults(movements)
    clean_db = copy(database, folder, "limpo.rpsd")
    for start in range(0, len(faulty), 1000):
        build.isql(clean_db, sql="DELETE FROM MOVIMENTO WHERE MOVIMENTO_ID IN (%s);\nCOMMIT;\n"
                   % ", ".join(str(m["MOVIMENTO_ID"]) for m in faulty[start:start + 1000]))
    _, files = run_gerar(build, home, clean_db, folder, "limpo")
    bad = {id(m) for m in faulty}
    clean = [m for m in movements if id(m) not in bad]
    offset = max(m["MOVIMENTO_ID"] for m in movements)
    imported = [dict(m, MOVIMENTO_ID=offset + n + 1) for n, m in enumerate(clean)]
    script = movement_insert_script(os.path.join(folder, "floor-importar-rps.sql"), imported, 2)
    wanted = (len(clean), sum(len(m["planos"]) for m in clean))
    importer = movement_importer(build)
    if importer is None:
        result.note = "lumo-cli has no 'importar movimento' yet"
    else:
        result.tool = importer[0]
    env = dict(build.env, LUMO_HOME=home)
    for run in range(runs):
        target = copy(clean_db, folder, "floor.rpsd")
        result.floors.append(timed(isql_cmd(target, script), build.env)[0])
        expect("isql-fb rows in competence 2", count_competence(build, target, 2), wanted)
        if importer:
            target = copy(clean_db, folder, "importar.rpsd")
            total = Run(0, 0, 0)
            for cmd in importer[1](target, 2, files):
                total = add(total, timed(cmd, env)[0])
            expect("imported rows in competence 2", count_competence(build, target, 2), wanted)
            result.products.append(total)
        result.show_run(run)
    print("  %d movements, %d links in %d files" % (wanted[0], wanted[1], len(files)))
    return result


def measure_importar_csv(build, home, database, lines, cnes_rows, munis, runs, folder):
    result = Result("importar-csv")
    offset = build.scalar(database, "SELECT MAX(MOVIMENTO_ID) FROM MOVIMENTO;")
    movements, written = gen.csv_movements(lines, munis, cnes_rows, offset + 1)
    data = os.path.join(folder, "movimento.csv")
    gen.write_movement_csv(data, movements)
    script = movement_insert_script(os.path.join(folder, "floor-importar-csv.sql"), movements, 2)
    wanted = (len(movements), sum(len(m["planos"]) for m in movements))
    importer = movement_importer(build)
    if importer is None:
        result.note = "lumo-cli has no 'importar movimento' yet"
    else:
        result.tool = importer[0]
    env = dict(build.env, LUMO_HOME=home)
    for run in range(runs):
        target = copy(database, folder, "floor.rpsd")
        result.floors.append(timed(isql_cmd(target, script), build.env)[0])
        expect("isql-fb rows in competence 2", count_competence(build, target, 2), wanted)
        if importer:
            target = copy(database, folder, "importar.rpsd")
            (cmd,) = importer[1](target, 2, [data])
            result.products.append(timed(cmd, env)[0])
            expect("imported rows in competence 2", count_competence(build, target, 2), wanted)
        result.show_run(run)
    print("  %d lines, %d movements, %d links, %.1f MB" % (written, wanted[0], wanted[1],
                                                          os.path.getsize(data) / 1e6))
    return result


def measure_importar_prestadores(build, home, count, links, cnes_rows, munis, runs, folder):
    result = Result("importar-prestadores")
    empty_db, _ = gen.make_working_file(build, 0, cnes_rows, munis)
    providers = gen.make_providers(count, munis, links)
    data = os.path.join(folder, "prestadores.csv")
    gen.write_provider_file(data, providers)
    script = provider_insert_script(os.path.join(folder, "floor-importar-prestadores.sql"), providers)
    wanted = (count, count * links)
    available = has_command(build, "importar", "prestadores")
    if not available:
        result.note = "lumo-cli has no 'importar prestadores' yet"
    env = dict(build.env, LUMO_HOME=home)

    def stored(target):
        return (build.scalar(target, "SELECT COUNT(*) FROM PRESTADOR;"),
                build.scalar(target, "SELECT COUNT(*) FROM PRESTADORVINCULO;"))

    for run in range(runs):
        target = copy(empty_db, folder, "floor.rpsd")
        result.floors.append(timed(isql_cmd(target, script), build.env)[0])
        expect("isql-fb providers and links", stored(target), wanted)
        if available:
            target = copy(empty_db, folder, "importar.rpsd")
            result.products.append(timed([build.cli, "--db", target, "--competencia", "1", "importar", "prestadores",
                                          data], env)[0])
            expect("imported providers and links", stored(target), wanted)
        result.show_run(run)
    print("  %d providers, %d links, %.1f MB" % (wanted[0], wanted[1], os.path.getsize(data) / 1e6))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="build folder (holds bin/lumo-cli and share/lumo/)")
    parser.add_argument("--movimentos", type=int, default=50000)
    parser.add_argument("--cnes", type=int, default=400000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--medidas", default=",".join(MEDIDAS))
    parser.add_argument("--rss", default="10000,50000", help="movement counts for the peak RSS of gerar and validar ('' = none)")
    parser.add_argument("--linhas-csv", type=int, default=100000)
    parser.add_argument("--prestadores", type=int, default=100000)
    parser.add_argument("--vinculos-prestador", type=int, default=3)
    parser.add_argument("--comparar-cli", default="", help="another build's lumo-cli to time gerar against")
    args = parser.parse_args()
    medidas = [m for m in args.medidas.split(",") if m]
    for m in medidas:
        if m not in MEDIDAS:
            sys.exit("unknown measure %s (%s)" % (m, ", ".join(MEDIDAS)))

    build = gen.Build(args.build)
    print("load: %s" % open("/proc/loadavg").read().strip())
    munis = gen.municipios(build, gen.template_copy(build))
    home = gen.make_cnes_home(build, args.cnes, munis)
    database, movements = gen.make_working_file(build, args.movimentos, args.cnes, munis)
    print("working file: %d movements, %d links; CNES register: %d rows"
          % (len(movements), sum(len(m["planos"]) for m in movements), args.cnes), flush=True)

    results = []
    with tempfile.TemporaryDirectory(prefix="filing-bench-", dir=build.data) as folder:
        for medida in medidas:
            print("%s:" % medida, flush=True)
            if medida == "validar":
                results.append(measure_validar(build, home, database, movements, args.runs, folder))
            elif medida == "gerar":
                results.append(measure_gerar(build, home, database, args.runs, folder))
                if args.comparar_cli:
                    results.append(measure_gerar_comparado(build, args.comparar_cli, home, database, args.runs,
                                                           folder))
                sizes = [int(s) for s in args.rss.split(",") if s]
                if sizes:
                    measure_rss(build, home, sizes, args.cnes, munis, folder)
            elif medida == "importar-rps":
                results.append(measure_importar_rps(build, home, database, movements, args.runs, folder))
            elif medida == "importar-csv":
                results.append(measure_importar_csv(build, home, database, args.linhas_csv, args.cnes, munis,
                                                    args.runs, folder))
            elif medida == "propor-movimentos":
                results.append(measure_propor_movimentos(build, home, args.prestadores, args.vinculos_prestador,
                                                         args.cnes, munis, args.runs, folder))
            elif medida == "importar-prestadores":
                results.append(measure_importar_prestadores(build, home, args.prestadores, args.vinculos_prestador,
                                                            args.cnes, munis, args.runs, folder))
    print("load: %s" % open("/proc/loadavg").read().strip())
    print("best of %d runs:" % args.runs)
    for result in results:
        result.summary()


if __name__ == "__main__":
    main()
