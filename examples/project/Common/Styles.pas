unit Styles;

{ The pens and fills that figures are drawn with; shared by every project of the drawing tools,
  so it lives in a folder of its own that the search path names. }

interface

uses
  {$IFDEF MSWINDOWS} Windows, {$ENDIF}
  Graphics;

type
  // How a line is drawn.
  TLineStyle = (lsSolid, lsDashed, lsDotted);

  // The styles a figure may combine.
  TLineStyles = set of TLineStyle;

  { One pen: colour, width and style. }
  TPenStyle = record
    Color: TColor;
    Width: Integer;   // in pixels
    Style: TLineStyle;
  end;

{$IFDEF DEBUG}
  // Counts the pens made, in debug builds only.
  TPenCounter = class
  public
    class procedure Count;
  end;
{$ENDIF}

const
  AllLineStyles: TLineStyles = [lsSolid, lsDashed, lsDotted];

function DefaultPen: TPenStyle;

implementation

function DefaultPen: TPenStyle;
begin
  Result.Color := clBlack;
  Result.Width := 1;
  Result.Style := lsSolid;
end;

{$IFDEF DEBUG}
class procedure TPenCounter.Count;
begin
end;
{$ENDIF}

end.
