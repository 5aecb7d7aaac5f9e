"""A headless office suite of our own for the template tool: started with a private profile, so it
neither disturbs nor is disturbed by a suite the developer has open, and reached over a named pipe."""

import os
import shutil
import subprocess
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException

SOFFICE = shutil.which("soffice") or "/usr/bin/soffice"


def props(**values):
    """The suite's argument list (a tuple of PropertyValue) from keyword arguments."""
    return tuple(PropertyValue(Name=name, Value=value) for name, value in values.items())


def file_url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


def set_props(target, **values):
    for name, value in values.items():
        if isinstance(value, tuple) and value and hasattr(value[0], "typeName"):
            # a sequence of structs needs its type spelt out for the bridge
            uno.invoke(target, "setPropertyValue", (name, uno.Any(f"[]{value[0].typeName}", value)))
        else:
            target.setPropertyValue(name, value)


class Suite:
    """Starts the suite on enter and ends it on exit, also when the script fails in between."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="officetemplates-profile-")
        self.pipe = f"officetemplates{os.getpid()}"
        self.process = None
        self.desktop = None

    def __enter__(self):
        self.process = subprocess.Popen(
            [SOFFICE, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
             "--nolockcheck", f"-env:UserInstallation={file_url(self.profile)}",
             f"--accept=pipe,name={self.pipe};urp;StarOffice.ComponentContext"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        # A first start lays out the profile, which takes a while.
        deadline = time.monotonic() + 90
        while True:
            try:
                context = resolver.resolve(f"uno:pipe,name={self.pipe};urp;StarOffice.ComponentContext")
                break
            except NoConnectException:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("the office suite did not start") from None
                time.sleep(0.5)
        self.context = context
        self.desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        return self

    def __exit__(self, *exc):
        try:
            if self.desktop is not None:
                self.desktop.terminate()
        except Exception:  # the bridge goes away while terminate() answers
            pass
        if self.process is not None:
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
        return False

    def new_document(self, kind):
        """kind: "swriter" or "scalc"."""
        return self.desktop.loadComponentFromURL(f"private:factory/{kind}", "_blank", 0, props(Hidden=True))

    def load(self, path):
        """A new document made from a template: the template itself stays closed (and unlocked)."""
        return self.desktop.loadComponentFromURL(file_url(path), "_blank", 0, props(Hidden=True, AsTemplate=True))


def store(document, path, filter_name):
    """Stores beside the target and replaces it once written, so a failed store leaves the old file."""
    stem, ext = os.path.splitext(path)
    temporary = f"{stem}.new{ext}"
    document.storeToURL(file_url(temporary), props(FilterName=filter_name, Overwrite=True))
    os.replace(temporary, path)


def render_pdf(document_path, out_dir):
    """PDF and PNG pages of a document, made as a person would: soffice --convert-to, then pdftoppm.
    The text and the spreadsheet report share a name: the pictures carry the extension too."""
    stem, ext = os.path.splitext(os.path.basename(document_path))
    profile = tempfile.mkdtemp(prefix="officetemplates-render-")
    try:
        source = os.path.join(profile, f"{stem}_{ext[1:]}{ext}")
        shutil.copyfile(document_path, source)
        subprocess.run([SOFFICE, "--headless", f"-env:UserInstallation={file_url(profile)}", "--convert-to", "pdf",
                        "--outdir", out_dir, source], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    pdf = os.path.join(out_dir, f"{stem}_{ext[1:]}.pdf")
    subprocess.run(["pdftoppm", "-png", "-r", "60", pdf, os.path.splitext(pdf)[0]], check=True)
    return pdf
