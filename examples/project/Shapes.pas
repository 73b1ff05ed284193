unit Shapes;

interface

uses
  Graphics;

type
  // Anything that can paint itself on a canvas.
  IDrawable = interface
    ['{7D1C2E40-3B5A-4F0E-9A61-2C8E5B7F1D03}']
    procedure Draw(Canvas: TCanvas);
  end;

  { The base of every figure. }
  TShape = class(TInterfacedObject, IDrawable)
  private
    FWidth: Integer;
    procedure SetWidth(const Value: Integer);
  public
    procedure Draw(Canvas: TCanvas); virtual;
    property Width: Integer read FWidth write SetWidth;
  end;

  TCircle = class(TShape)
  private
    FRadius: Double;
  public
    procedure Draw(Canvas: TCanvas); override;
  end;

implementation

procedure TShape.SetWidth(const Value: Integer);
begin
  if Value <> FWidth then
    FWidth := Value;
end;

procedure TShape.Draw(Canvas: TCanvas);
begin
{$IFDEF DEBUG}
  OutputDebugString('TShape.Draw');
{$ENDIF}
end;

procedure TCircle.Draw(Canvas: TCanvas);
begin
  Canvas.Ellipse(0, 0, Round(2 * FRadius), Round(2 * FRadius));
end;

end.
