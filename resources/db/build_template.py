#!/usr/bin/env python3
"""Builds a Firebird database file from SQL scripts and the registers of places.

An empty file is created first; then every script and every register row go
into one isql-fb run: the schema statements commit as they go (isql's
automatic DDL commit), the rows travel in one transaction committed at the
end. The file is created from nothing, so the result depends only on the
scripts and the CSV files.

Any error reported by isql fails the build and leaves no output file behind.
"""

import argparse
import csv
import os
import subprocess
import sys
import tempfile
from pathlib import Path

# Register files: CSV with ";" between fields, UTF-8, one header line.
MUNICIPIO_HEADER = ["municipio_id", "nome", "uf_id"]
UF_HEADER = ["uf_id", "nome", "uf"]
PAIS_HEADER = ["pais_id", "nome"]
BRASIL = 1058


class BuildError(Exception):
    pass


def sql_text(value: str, width: int, where: str) -> str:
    """A SQL string literal holding value exactly; apostrophes are doubled."""
    if len(value) > width:
        raise BuildError(f"{where}: '{value}' has more than {width} characters")
    if any(ord(ch) < 32 for ch in value):
        raise BuildError(f"{where}: control character in '{value!r}'")
    return "'" + value.replace("'", "''") + "'"


def sql_int(value: str, where: str) -> str:
    text = value.strip()
    if not text.isdigit():
        raise BuildError(f"{where}: '{value}' is not a whole number")
    return str(int(text))


def read_register(path: Path, header: list[str]) -> list[tuple[int, list[str]]]:
    with path.open(encoding="utf-8", newline="") as stream:
        rows = list(csv.reader(stream, delimiter=";", quoting=csv.QUOTE_NONE))
    if not rows or [c.strip().lower() for c in rows[0]] != header:
        raise BuildError(f"{path}: the header must be {';'.join(header)}")
    body = []
    for number, row in enumerate(rows[1:], start=2):
        if not row:
            continue
        if len(row) != len(header):
            raise BuildError(f"{path}:{number}: {len(row)} fields, expected {len(header)}")
        body.append((number, row))
    return body


def municipio_inserts(path: Path) -> list[str]:
    statements = []
    for number, (code, name, uf) in read_register(path, MUNICIPIO_HEADER):
        where = f"{path.name}:{number}"
        code_sql = sql_int(code, where)
        uf_sql = sql_int(uf, where)
        if code_sql[:2] != uf_sql:
            raise BuildError(f"{where}: state {uf_sql} does not match code {code_sql}")
        statements.append(
            "INSERT INTO MUNICIPIO (MUNICIPIO_ID, NOME, UF_ID, PAIS_ID) VALUES "
            f"({code_sql}, {sql_text(name, 60, where)}, {uf_sql}, {BRASIL});")
    return statements


def uf_inserts(path: Path) -> list[str]:
    statements = []
    for number, (code, name, abbreviation) in read_register(path, UF_HEADER):
        where = f"{path.name}:{number}"
        statements.append(
            "INSERT INTO UF (UF_ID, NOME, UF) VALUES "
            f"({sql_int(code, where)}, {sql_text(name, 20, where)}, "
            f"{sql_text(abbreviation, 2, where)});")
    return statements


def pais_inserts(path: Path) -> list[str]:
    statements = []
    for number, (code, name) in read_register(path, PAIS_HEADER):
        where = f"{path.name}:{number}"
        statements.append(
            "INSERT INTO PAIS (PAIS_ID, NOME) VALUES "
            f"({sql_int(code, where)}, {sql_text(name, 50, where)});")
    return statements


def create_script(database: Path) -> str:
    path_literal = str(database).replace("'", "''")
    return ("SET SQL DIALECT 3;\n"
            f"CREATE DATABASE '{path_literal}' USER 'SYSDBA' "
            "PAGE_SIZE 4096 DEFAULT CHARACTER SET UTF8;\n")


def fill_script(scripts: list[Path], registers: list[str]) -> str:
    parts = ["SET SQL DIALECT 3;", "SET NAMES UTF8;"]
    for script in scripts:
        parts.append(f"/* ---- {script.name} ---- */")
        parts.append(script.read_text(encoding="utf-8"))
    parts.append("/* ---- registers ---- */")
    parts.extend(registers)
    parts.append("COMMIT;")
    return "\n".join(parts) + "\n"


class Engine:
    """Runs the Firebird tools in embedded mode on a local file."""

    def __init__(self, isql: str, gfix: str, lock_dir: Path):
        self.isql = isql
        self.gfix = gfix
        self.environment = dict(os.environ)
        # The embedded engine keeps its lock and shared-memory files in
        # FIREBIRD_LOCK (default /tmp/firebird, made mode 0770 by whoever
        # came first). A folder of the build tree keeps the build working
        # for any user.
        lock_dir.mkdir(parents=True, exist_ok=True)
        self.environment["FIREBIRD_LOCK"] = str(lock_dir)
        self.environment.pop("ISC_USER", None)
        self.environment.pop("ISC_PASSWORD", None)

    def run(self, command: list[str]) -> None:
        result = subprocess.run(
            command, env=self.environment, stdin=subprocess.DEVNULL,
            capture_output=True, text=True, encoding="utf-8", errors="replace")
        messages = (result.stdout + result.stderr).strip()
        # -bail makes isql stop and exit non-zero at the first failing
        # statement; the message check also catches tools that report an
        # error but exit with 0.
        if result.returncode != 0 or "Statement failed" in messages or "SQLSTATE" in messages:
            raise BuildError(f"{Path(command[0]).name} failed (exit code "
                             f"{result.returncode}):\n{messages}")

    def isql_script(self, script: Path, database: Path | None = None) -> None:
        command = [self.isql, "-q", "-bail", "-ch", "UTF8", "-user", "SYSDBA", "-i", str(script)]
        if database is not None:
            command.append(str(database))
        self.run(command)

    def forced_writes(self, database: Path, on: bool) -> None:
        self.run([self.gfix, "-user", "SYSDBA", "-write", "sync" if on else "async", str(database)])


def build(engine: Engine, partial: Path, scripts: list[Path], registers: list[str],
          script_copy: Path | None) -> None:
    """Creates the file, fills it with forced writes off (every DDL commit
    would otherwise wait for the disk) and turns forced writes back on."""
    with tempfile.TemporaryDirectory() as folder:
        create = Path(folder) / "create.sql"
        create.write_text(create_script(partial), encoding="utf-8")
        # isql reports errors by line of the file it read: keep that file
        # when asked, so that the line can be looked up.
        fill = script_copy or Path(folder) / "fill.sql"
        fill.write_text(fill_script(scripts, registers), encoding="utf-8")
        engine.isql_script(create)
        engine.forced_writes(partial, on=False)
        engine.isql_script(fill, partial)
        engine.forced_writes(partial, on=True)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--isql", required=True)
    parser.add_argument("--gfix", required=True)
    parser.add_argument("--output", required=True, type=Path)
    parser.add_argument("--lock-dir", required=True, type=Path)
    parser.add_argument("--script-copy", type=Path,
                        help="write the script run by isql to this path and keep it")
    parser.add_argument("--municipios", type=Path)
    parser.add_argument("--ufs", type=Path)
    parser.add_argument("--paises", type=Path)
    parser.add_argument("scripts", nargs="+", type=Path)
    arguments = parser.parse_args()

    output = arguments.output.resolve()
    try:
        registers = []
        if arguments.ufs:
            registers += uf_inserts(arguments.ufs)
        if arguments.paises:
            registers += pais_inserts(arguments.paises)
        if arguments.municipios:
            registers += municipio_inserts(arguments.municipios)

        output.parent.mkdir(parents=True, exist_ok=True)
        # The file is made under another name and renamed when complete: an
        # interrupted or failed build never leaves a half-made template.
        partial = output.with_name(output.name + ".partial")
        partial.unlink(missing_ok=True)
        engine = Engine(arguments.isql, arguments.gfix, arguments.lock_dir.resolve())
        try:
            build(engine, partial, arguments.scripts, registers, arguments.script_copy)
        except BaseException:
            partial.unlink(missing_ok=True)
            raise
        os.chmod(partial, 0o644)
        os.replace(partial, output)
    except BuildError as error:
        print(f"build_template.py: {output.name}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
